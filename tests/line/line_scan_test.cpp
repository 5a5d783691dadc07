// The line scan in virtual time against drives of the simulator at wire speed: it finds exactly
// the drives on the line, in both pacings, and a drive that answers late is found at its own
// address or not at all, never at another.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>

#include "core/program.h"
#include "core/tick.h"
#include "line/line_scan.h"
#include "sim/drive_line.h"
#include "sim/wire_pacing.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

enum class Pacing { Tick, Fast };

struct RecordingScanView : LineScanView {
  void showScanProgress(int done, int total, std::int64_t remainingMs) override {
    progress.push_back({done, total, remainingMs});
  }
  void driveFound(const FoundDrive& drive) override { found.push_back(drive); }
  void answerInvalid(std::int32_t address) override { invalid.push_back(address); }
  void scanEnded(ScanEnd end) override { ended.push_back(end); }

  struct Progress {
    int done, total;
    std::int64_t remainingMs;
  };
  std::vector<Progress> progress;
  std::vector<FoundDrive> found;
  std::vector<std::int32_t> invalid;
  std::vector<ScanEnd> ended;
};

// Family W in RTU at 9600 8N2 on a line of drives at wire speed; the engine's clock steps 1 ms.
struct ScanRig {
  ScanRig(Pacing pacing, const DriveConfig& config, const std::vector<int>& addresses,
          const std::set<int>& faultsAt = {})
      : line(config, addresses, faultsAt), wire(config.baud, 0), pacing(pacing) {
    program.setMessageSink(&sink);
    port.settings() = {1, 9600, 8, ParityKind::None, 2};
    scan.setLine(config.family, config.rtu ? ModbusMode::Rtu : ModbusMode::Ascii);
    if (pacing == Pacing::Fast) scan.setFastExchange(FastExchangeSettings{});
  }

  void step() {
    ++nowMs;
    while (!due.empty() && due.front().atMs <= nowMs) {
      port.arrive(due.front().bytes);
      due.pop_front();
    }
    if (pacing == Pacing::Fast) {
      scan.advance(nowMs);
    } else if (nowMs % kTickIntervalMs == 0) {
      scan.tick();
    }
    for (; sent < port.written.size(); ++sent) {
      const Bytes& frame = port.written[sent];
      for (Reply& reply : wire.pace(line.receive(frame, wire.arrival(frame.size(), nowMs)))) {
        auto at = due.begin();
        while (at != due.end() && at->atMs <= reply.atMs) ++at;
        due.insert(at, std::move(reply));
      }
    }
  }
  void scanAll(std::vector<std::int32_t> addresses) {
    scan.start(std::move(addresses));
    for (int i = 0; i < 10000000 && scan.running(); ++i) step();
    ASSERT_FALSE(scan.running()) << "the scan did not end";
  }
  std::vector<std::int32_t> foundAddresses() const {
    std::vector<std::int32_t> addresses;
    for (const FoundDrive& drive : view.found) addresses.push_back(drive.address);
    return addresses;
  }

  Program program;
  RecordingSink sink;
  FakeSerialPort port;
  RecordingScanView view;
  LineScan scan{program, port, view};
  DriveLine line;
  WirePacing wire;
  Pacing pacing;
  std::int64_t nowMs = 0;
  std::size_t sent = 0;
  std::deque<Reply> due;
};

DriveConfig W(bool rtu = true) {
  DriveConfig c;
  c.family = Family::W;
  c.rtu = rtu;
  ApplyFamilyDefaults(c);
  return c;
}

std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> addresses;
  for (std::int32_t a = first; a <= last; ++a) addresses.push_back(a);
  return addresses;
}

TEST(LineScanTest, FindsExactlyTheDrivesOnTheLineWithWhatTheirStatusSays) {
  for (Pacing pacing : {Pacing::Tick, Pacing::Fast}) {
    SCOPED_TRACE(pacing == Pacing::Tick ? "tick" : "fast");
    ScanRig rig(pacing, W(), {1, 3, 7});
    rig.scanAll(Range(1, 10));
    EXPECT_EQ(rig.foundAddresses(), std::vector<std::int32_t>({1, 3, 7}));
    ASSERT_EQ(rig.view.found.size(), 3u);
    // Each drive's frequency command is its address in hertz: the status is the drive's own.
    EXPECT_EQ(rig.view.found[1].status.values[static_cast<int>(StatusValue::Fcom)], "3.00");
    EXPECT_EQ(rig.view.found[2].status.values[static_cast<int>(StatusValue::Fcom)], "7.00");
    EXPECT_EQ(rig.view.found[2].status.lamps[static_cast<int>(Lamp::STOP)], LampMode::Red);
    EXPECT_FALSE(rig.view.found[0].lateMs);
    EXPECT_TRUE(rig.view.invalid.empty());
    EXPECT_EQ(rig.view.ended, std::vector<ScanEnd>({ScanEnd::Finished}));
    // The time left starts at every probe unanswered and ends at nothing.
    ASSERT_FALSE(rig.view.progress.empty());
    EXPECT_EQ(rig.view.progress.front().remainingMs, 10 * rig.scan.unansweredProbeMs());
    EXPECT_EQ(rig.view.progress.back().done, 10);
    EXPECT_EQ(rig.view.progress.back().remainingMs, 0);
  }
}

TEST(LineScanTest, ALateDriveIsFoundAtItsOwnAddressOrNotAtAll) {
  struct Row {
    const char* name;
    Pacing pacing;
    bool rtu;
    int lateMs;
    bool foundLate;  // the answer comes whole during a later silent probe
  } rows[] = {
      {"fast RTU 40 ms", Pacing::Fast, true, 40, false},
      {"fast RTU 90 ms", Pacing::Fast, true, 90, false},
      {"fast RTU 150 ms", Pacing::Fast, true, 150, false},
      {"fast RTU 400 ms", Pacing::Fast, true, 400, false},
      {"fast ASCII 90 ms", Pacing::Fast, false, 90, false},
      {"fast ASCII 250 ms", Pacing::Fast, false, 250, false},
      {"tick RTU 800 ms", Pacing::Tick, true, 800, true},
      {"tick ASCII 800 ms", Pacing::Tick, false, 800, true},
      {"tick RTU 1500 ms", Pacing::Tick, true, 1500, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DriveConfig late = W(row.rtu);
    late.misbehaviour.lateMs = row.lateMs;
    ScanRig rig(row.pacing, late, {1, 3, 9}, {3});
    if (!row.rtu) rig.port.settings() = {1, 9600, 7, ParityKind::None, 2};
    rig.scanAll(Range(1, 12));
    std::set<std::int32_t> found;
    for (const FoundDrive& drive : rig.view.found) {
      EXPECT_TRUE(drive.address == 1 || drive.address == 3 || drive.address == 9) << drive.address;
      EXPECT_TRUE(found.insert(drive.address).second) << "found twice: " << drive.address;
      // The late drive's answer is never taken sooner than it comes. (Another drive may be
      // late too: the line carries one answer at a time, and the late one holds it.)
      if (drive.address == 3 && drive.lateMs) {
        EXPECT_GE(*drive.lateMs, row.lateMs);
      }
    }
    EXPECT_EQ(found.count(1), 1u);
    EXPECT_EQ(found.count(9), 1u);
    if (row.foundLate) {
      EXPECT_EQ(found.count(3), 1u);
    }
  }
}

TEST(LineScanTest, StopKeepsWhatWasFound) {
  ScanRig rig(Pacing::Fast, W(), {1, 3, 7});
  rig.scan.start(Range(1, 247));
  while (rig.view.found.size() < 2) rig.step();
  rig.scan.stop();
  EXPECT_FALSE(rig.scan.running());
  EXPECT_EQ(rig.foundAddresses(), std::vector<std::int32_t>({1, 3}));
  EXPECT_EQ(rig.view.ended, std::vector<ScanEnd>({ScanEnd::User}));
  EXPECT_LT(rig.scan.done(), 10);
}

TEST(LineScanTest, APortThatWillNotOpenEndsTheScanAndSaysWhy) {
  ScanRig rig(Pacing::Fast, W(), {1});
  rig.port.refuseOpen = true;
  rig.port.openFailureText = "/dev/ttyUSB0: No such file or directory";
  rig.scanAll(Range(1, 5));
  EXPECT_EQ(rig.view.ended, std::vector<ScanEnd>({ScanEnd::PortBusy}));
  EXPECT_EQ(rig.sink.lines,
            std::vector<std::string>({"The Com Port selected has been used! Line scan stopped.",
                                      "/dev/ttyUSB0: No such file or directory"}));
}

}  // namespace
