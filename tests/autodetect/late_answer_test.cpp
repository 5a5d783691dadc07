// Answers that come after their probe's wait, in virtual time at both pacings: a drive late by
// more than the wait is listed at its own address or not at all, never at the probe in flight
// when its answer came.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "autodetect/auto_detect.h"
#include "autodetect/autodetect_texts.h"
#include "core/program.h"
#include "core/tick.h"
#include "recording_detect_view.h"
#include "sim/drive.h"
#include "sim/wire_pacing.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

enum class Pacing { Tick, Fast };

std::string PacingName(Pacing pacing) { return pacing == Pacing::Tick ? "tick" : "fast"; }

// The engine on a fake port with a clock of 1 ms steps: tick() every kTickIntervalMs in the tick
// pacing, advance() every step in fast exchange (reply allowance 50 ms). The engine's clock is the
// rig's. What answers the line is up to the test.
struct ClockedRig {
  // The probe's index, its frame and when it was written; returns what arrives and when.
  using Line =
      std::function<std::vector<Reply>(std::size_t probe, const Bytes& frame, std::int64_t atMs)>;

  ClockedRig(Program& program, Pacing pacing) : engine(program, port, view), pacing(pacing) {}

  void start() {
    if (pacing == Pacing::Fast) engine.setFastExchange(FastExchangeSettings{});
    engine.start();
  }
  void step() {
    ++nowMs;
    while (!due.empty() && due.front().atMs <= nowMs) {
      port.arrive(due.front().bytes);
      due.pop_front();
    }
    const std::size_t results = view.found.size();
    if (pacing == Pacing::Fast) {
      engine.advance(nowMs);
    } else if (nowMs % kTickIntervalMs == 0) {
      engine.tick();
    }
    if (view.found.size() > results) foundAt.push_back(nowMs);
    while (sentAt.size() < port.written.size()) {
      sentAt.push_back(nowMs);
      if (!line) continue;
      const std::size_t probe = sentAt.size() - 1;
      for (Reply& reply : line(probe, port.written[probe], nowMs)) {
        // Keep the arrivals in time order.
        auto at = due.begin();
        while (at != due.end() && at->atMs <= reply.atMs) ++at;
        due.insert(at, std::move(reply));
      }
    }
  }
  void runToEnd() {
    for (int i = 0; i < 1000000 && engine.isRunning(); ++i) step();
    ASSERT_FALSE(engine.isRunning()) << "the run did not end";
  }

  FakeSerialPort port;
  RecordingDetectView view;
  AutoDetect engine;
  Pacing pacing;
  Line line;
  std::int64_t nowMs = 0;
  std::deque<Reply> due;
  std::vector<std::int64_t> sentAt;   // when each probe was written
  std::vector<std::int64_t> foundAt;  // when each result was reported
};

// The drive simulator at wire speed: a request reaches it when its last character has, its
// answer (late by the drive's own setting) leaves character by character.
ClockedRig::Line SimulatedLine(const DriveConfig& config) {
  auto drive = std::make_shared<Drive>(config);
  auto wire = std::make_shared<WirePacing>(config.baud, 0);
  return [drive, wire](std::size_t, const Bytes& frame, std::int64_t atMs) {
    return wire->pace(drive->receive(frame, wire->arrival(frame.size(), atMs)));
  };
}

struct LateDrive {
  const char* name;
  Family family;
  bool rtu;
  int baudIndex;      // the drive's baud in the engine's list
  int protocolIndex;  // the drive's format in the engine's list
  Pacing pacing;
  int lateMs;
  // The tick pacing's answer comes whole during the next probe. Fast exchange's waits follow the
  // wire times: an answer may straddle two probes and be lost, but never listed elsewhere.
  bool alwaysFound;
};

const LateDrive kLateDrives[] = {
    {"W_RTU_fast_60", Family::W, true, 1, 3, Pacing::Fast, 60, false},
    {"W_RTU_fast_120", Family::W, true, 1, 3, Pacing::Fast, 120, false},
    {"W_RTU_fast_150", Family::W, true, 1, 3, Pacing::Fast, 150, false},
    {"W_ASCII_fast_60", Family::W, false, 1, 0, Pacing::Fast, 60, false},
    {"W_ASCII_fast_120", Family::W, false, 1, 0, Pacing::Fast, 120, false},
    {"W_ASCII_fast_150", Family::W, false, 1, 0, Pacing::Fast, 150, false},
    {"X_fast_60", Family::X, false, 1, 0, Pacing::Fast, 60, false},
    {"X_fast_120", Family::X, false, 1, 0, Pacing::Fast, 120, false},
    {"X_fast_150", Family::X, false, 1, 0, Pacing::Fast, 150, false},
    {"W_RTU_tick_800", Family::W, true, 1, 3, Pacing::Tick, 800, true},
    {"W_ASCII_tick_800", Family::W, false, 1, 0, Pacing::Tick, 800, true},
    {"X_tick_800", Family::X, false, 1, 0, Pacing::Tick, 800, true},
    // No checksum: a G answer that fails the probe's check is nobody's.
    {"G_fast_150", Family::G, true, 2, 0, Pacing::Fast, 150, false},
    {"G_tick_800", Family::G, true, 2, 0, Pacing::Tick, 800, false},
};

struct Sweep {
  std::vector<DetectResult> results;
  AutoDetect::StopReason reason;
  int probes;
  int addresses;
};

// Every address at the drive's baud and format; the drive is at address 7.
Sweep SweepAddresses(const LateDrive& row, bool stopAtFirst) {
  Program program;
  RecordingSink sink;
  program.setMessageSink(&sink);
  ClockedRig rig(program, row.pacing);
  DriveConfig config;
  config.family = row.family;
  config.rtu = row.rtu;
  config.address = 7;
  ApplyFamilyDefaults(config);
  config.baud = std::stoi(std::string(FindDetectFamily(row.family)->baudList[row.baudIndex]));
  config.misbehaviour.lateMs = row.lateMs;
  rig.line = SimulatedLine(config);
  rig.engine.selectFamily(row.family);
  rig.engine.selectBaud(row.baudIndex);
  rig.engine.selectProtocol(row.protocolIndex);
  rig.engine.tickAddress(true);
  rig.engine.setStopAtFirst(stopAtFirst);
  rig.start();
  rig.runToEnd();
  return {rig.view.found, rig.engine.stopReason(), rig.engine.position(), rig.engine.maximum()};
}

class LateDriveSweep : public ::testing::TestWithParam<LateDrive> {};

TEST_P(LateDriveSweep, IsListedAtItsOwnAddressOrNotAtAll) {
  const LateDrive& row = GetParam();
  const Sweep sweep = SweepAddresses(row, false);
  EXPECT_EQ(sweep.reason, AutoDetect::StopReason::Finished);
  EXPECT_LE(sweep.results.size(), 1u);
  for (const DetectResult& result : sweep.results) {
    EXPECT_EQ(result.address, 7);
    EXPECT_TRUE(result.answerValid);
    // A probe whose wait outlasts the delay takes the answer in time; a later probe credits it
    // with a lag that holds the drive's delay at least.
    if (result.lateMs) {
      EXPECT_GE(*result.lateMs, row.lateMs);
    }
  }
  if (row.alwaysFound) {
    EXPECT_EQ(sweep.results.size(), 1u);
  }
}

TEST_P(LateDriveSweep, StopAtFirstStopsAtItsAddressOrRunsToTheEnd) {
  const LateDrive& row = GetParam();
  const Sweep sweep = SweepAddresses(row, true);
  if (sweep.reason == AutoDetect::StopReason::FirstAnswer) {
    ASSERT_EQ(sweep.results.size(), 1u);
    EXPECT_EQ(sweep.results[0].address, 7);
    EXPECT_TRUE(sweep.results[0].answerValid);
    EXPECT_LT(sweep.probes, sweep.addresses);
  } else {
    EXPECT_FALSE(row.alwaysFound);
    EXPECT_EQ(sweep.reason, AutoDetect::StopReason::Finished);
    EXPECT_TRUE(sweep.results.empty());
    EXPECT_EQ(sweep.probes, sweep.addresses);
  }
}

INSTANTIATE_TEST_SUITE_P(BothPacings, LateDriveSweep, ::testing::ValuesIn(kLateDrives),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes that arrive 1 ms after the probe of that index goes out, whatever the probes' waits.
ClockedRig::Line AfterProbes(std::map<std::size_t, Bytes> arrivals) {
  return [arrivals](std::size_t probe, const Bytes&, std::int64_t atMs) -> std::vector<Reply> {
    const auto it = arrivals.find(probe);
    if (it == arrivals.end()) return {};
    return {{atMs + 1, it->second}};
  };
}

// Every address of the family at one baud and format, so the probe's index is its address.
void StartAddressSweep(ClockedRig& rig, Family family, int protocolIndex, bool stopAtFirst) {
  rig.engine.selectFamily(family);
  rig.engine.selectBaud(1);
  rig.engine.selectProtocol(protocolIndex);
  rig.engine.tickAddress(true);
  rig.engine.setStopAtFirst(stopAtFirst);
  rig.start();
}

const Bytes kFromSlave7 = AsciiFrame({0x07, 0x03, 0x02, 0x00, 0x00});

TEST(LateAnswer, IsCreditedToTheProbeOfTheSlaveItNamesWithItsLag) {
  for (Pacing pacing : {Pacing::Tick, Pacing::Fast}) {
    SCOPED_TRACE(PacingName(pacing));
    Program program;
    ClockedRig rig(program, pacing);
    rig.line = AfterProbes({{9, kFromSlave7}});
    StartAddressSweep(rig, Family::W, 0, false);
    rig.runToEnd();
    ASSERT_EQ(rig.view.found.size(), 1u);
    const DetectResult& result = rig.view.found[0];
    EXPECT_EQ(result.address, 7);
    EXPECT_TRUE(result.answerValid);
    EXPECT_EQ(result.settingText, "W-Type,COM1,9600,7,N,2 ASCII");
    // From probe 7 going out to its answer being taken, by the engine's clock.
    ASSERT_TRUE(result.lateMs);
    EXPECT_EQ(*result.lateMs, rig.foundAt[0] - rig.sentAt[7]);
    // Probe 9 two probes of 7 ticks on, the answer taken at the tick after it went out.
    if (pacing == Pacing::Tick) {
      EXPECT_EQ(*result.lateMs, 1500);
    }
    const std::string lag = std::to_string(*result.lateMs);
    EXPECT_EQ(rig.view.results.back(),
              "Slave address=7 (answered late, " + lag +
                  (pacing == Pacing::Tick ? " ms: raise the time-out)"
                                          : " ms: raise the reply allowance)"));
    EXPECT_EQ(std::count(rig.view.results.begin(), rig.view.results.end(),
                         Pick(AutoDetectTexts::kSucceed, 0)),
              1);
  }
  DetectResult late{"9600", "(3)8,N,2 RTU", 7};
  late.lateMs = 154;
  late.fastExchange = true;
  EXPECT_EQ(ResultBlock(late, 1).back(), "通訊位址=7 (延遲回應 154 ms：請加大回應容許時間)");
  late.fastExchange = false;
  EXPECT_EQ(ResultBlock(late, 1).back(), "通訊位址=7 (延遲回應 154 ms：請加大通訊超時時間)");
}

// What arrives during which probe of an address sweep, and what is listed.
TEST(LateAnswer, IsListedOnlyWhereItsFrameNamesItsProbe) {
  struct Listed {
    std::int32_t address;
    bool valid;
    bool late;
    bool operator==(const Listed&) const = default;
  };
  const Bytes rtuFrom7 = RtuFrame({0x07, 0x03, 0x02, 0x00, 0x00});
  const Bytes xqFrom7 = XQFrame(
      "\x02"
      "0719"
      "0000\x03");
  const Bytes cutAt = Bytes(kFromSlave7.begin(), kFromSlave7.begin() + 7);
  const Bytes rest = Bytes(kFromSlave7.begin() + 7, kFromSlave7.end());
  struct Row {
    const char* name;
    Family family;
    int protocolIndex;
    std::map<std::size_t, Bytes> arrivals;
    std::vector<Listed> listed;
  } rows[] = {
      {"Modbus ASCII, two probes on", Family::W, 0, {{9, kFromSlave7}}, {{7, true, true}}},
      {"Modbus RTU, the next probe", Family::W, 3, {{8, rtuFrom7}}, {{7, true, true}}},
      {"a refusal names its slave too",
       Family::K,
       0,
       {{8, AsciiFrame({0x07, 0x83, 0x02})}},
       {{7, true, true}}},
      {"X", Family::X, 0, {{8, xqFrom7}}, {{7, true, true}}},
      {"Q", Family::Q, 0, {{8, xqFrom7}}, {{7, true, true}}},
      {"G: no checksum, so nobody's",
       Family::G,
       0,
       {{8, Chars("Q\x03\x06"
                  "07"
                  "00"
                  "0600")}},
       {}},
      {"in time, then once more: listed once",
       Family::W,
       0,
       {{7, kFromSlave7}, {8, kFromSlave7}},
       {{7, true, false}}},
      {"a slave not probed yet: marked where it came",
       Family::W,
       0,
       {{8, AsciiFrame({0xC8, 0x03, 0x02, 0x00, 0x00})}},
       {{8, false, false}}},
      {"the rest of an answer cut off at a probe's end", Family::W, 0, {{7, cutAt}, {8, rest}}, {}},
      {"the same bytes with nothing cut off: marked where they came",
       Family::W,
       0,
       {{8, rest}},
       {{8, false, false}}},
  };
  for (Pacing pacing : {Pacing::Tick, Pacing::Fast}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(PacingName(pacing) + ": " + row.name);
      Program program;
      ClockedRig rig(program, pacing);
      rig.line = AfterProbes(row.arrivals);
      StartAddressSweep(rig, row.family, row.protocolIndex, false);
      // The address 9 probe has had its wait; what matters has arrived.
      while (rig.sentAt.size() < 11) rig.step();
      std::vector<Listed> listed;
      for (const DetectResult& r : rig.view.found) {
        listed.push_back({r.address, r.answerValid, r.lateMs.has_value()});
      }
      EXPECT_EQ(listed, row.listed);
    }
  }
}

TEST(LateAnswer, StopAtFirstEndsAtTheProbeItIsCreditedToNeverAtAnInvalidAnswer) {
  for (Pacing pacing : {Pacing::Tick, Pacing::Fast}) {
    SCOPED_TRACE(PacingName(pacing));
    Program program;
    ClockedRig rig(program, pacing);
    // Something invalid during probe 3, slave 7's answer during probe 9.
    rig.line = AfterProbes({{3, Chars(":010302000000\r\n")}, {9, kFromSlave7}});
    StartAddressSweep(rig, Family::W, 0, true);
    rig.runToEnd();
    EXPECT_EQ(rig.engine.stopReason(), AutoDetect::StopReason::FirstAnswer);
    ASSERT_EQ(rig.view.found.size(), 2u);
    EXPECT_EQ(rig.view.found[0].address, 3);
    EXPECT_FALSE(rig.view.found[0].answerValid);
    EXPECT_EQ(rig.view.found[1].address, 7);
    EXPECT_TRUE(rig.view.found[1].lateMs);
    EXPECT_TRUE(
        rig.view.progress.back().ends_with(" · stopped at the first answer after 10 of 255 probes"))
        << rig.view.progress.back();
  }
}

// Through a Modbus TCP gateway the answer names its request by the transaction number as well.
TEST(LateAnswer, ThroughAGatewayIsCreditedByItsTransactionNumber) {
  Program program;
  ClockedRig rig(program, Pacing::Fast);
  rig.port.carrierKind = Carrier::ModbusTcp;
  rig.line = [&rig](std::size_t probe, const Bytes&, std::int64_t atMs) -> std::vector<Reply> {
    if (probe != 8) return {};
    const Bytes& probe7 = rig.port.written.at(7);
    const auto transaction = static_cast<std::uint16_t>(probe7[0] << 8 | probe7[1]);
    return {{atMs + 1, MbapFrame(transaction, {0x07, 0x03, 0x02, 0x00, 0x00})}};
  };
  StartAddressSweep(rig, Family::W, 0, false);
  rig.runToEnd();
  ASSERT_EQ(rig.view.found.size(), 1u);
  EXPECT_EQ(rig.view.found[0].address, 7);
  EXPECT_EQ(rig.view.found[0].lateMs, rig.foundAt[0] - rig.sentAt[7]);
  // The gateway set its line itself: the result claims no baud rate or protocol of its own.
  EXPECT_EQ(rig.view.found[0].lineSetBy, DetectResult::LineSetBy::Gateway);
  const std::vector<std::string> block = ResultBlock(rig.view.found[0], 0);
  ASSERT_EQ(block.size(), 4u);
  EXPECT_EQ(block[1], "Baudrate=(the gateway's own)");
  EXPECT_EQ(block[2], "Protocol=(the gateway's own)");
  EXPECT_EQ(ResultBlock(rig.view.found[0], 1)[1], "鮑率=(由閘道自行設定)");
}

}  // namespace
