// Fast exchange against the simulated drive in virtual milliseconds on a line at wire speed: the
// same list and the same progress memo as the tick pacing, for every family, also when the drive
// refuses, garbles or never answers a block; and a status monitor beside a fast load still gets
// the line.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <set>

#include "monitor/recording_status_view.h"
#include "monitor/status_monitor.h"
#include "wire_line.h"

namespace {

struct Load {
  std::vector<std::string> list;
  std::vector<std::string> memo;
  std::vector<std::string> messages;
  std::int64_t tookMs = 0;
  int requests = 0;
};

// Loads every parameter of the drive behind `respond` with the given pacing.
Load LoadAll(const Setting& setting, bool fast, Responder respond, bool blockReads = true) {
  Program program;
  RecordingSink sink;
  program.setMessageSink(&sink);
  ManagerRig rig(program, setting.family);
  rig.manager.setCommunication(setting.family, setting.rtu || setting.family == Family::G
                                                   ? ModbusMode::Rtu
                                                   : ModbusMode::Ascii);
  WireLine line(rig, ConfigOf(setting), std::move(respond));
  if (fast) {
    EXPECT_TRUE(rig.manager.setFastExchange(FastExchangeSettings{}));
  }
  rig.manager.BlockReads = blockReads;
  rig.manager.AllGroups = true;
  EXPECT_TRUE(rig.manager.startLoadParameters());
  line.runToEnd();
  return {rig.manager.list().list().texts(), rig.view.memo, sink.lines, line.nowMs,
          static_cast<int>(rig.port.written.size())};
}

// The register count of a Modbus ASCII read request (":SS03aaaannnnLL\r\n"), 0 for anything else.
int ReadCount(const Bytes& frame) {
  const std::string text(frame.begin(), frame.end());
  if (text.size() != 17 || text.substr(3, 2) != "03") return 0;
  return TextToNumber(text.substr(9, 4), 16).value_or(0);
}

class FastLoad : public ::testing::TestWithParam<Setting> {};

TEST_P(FastLoad, GivesTheListAndTheMemoOfTheTickPacing) {
  const Setting setting = GetParam();
  Drive forDesign(ConfigOf(setting));
  Drive forFast(ConfigOf(setting));
  const Load design = LoadAll(setting, false, DriveResponder(forDesign));
  const Load fast = LoadAll(setting, true, DriveResponder(forFast));
  ASSERT_FALSE(design.list.empty());
  EXPECT_EQ(fast.list, design.list);
  EXPECT_EQ(fast.memo, design.memo);
  EXPECT_TRUE(fast.messages.empty());
  // Not a measurement: a sanity check that fast exchange does not wait for ticks.
  EXPECT_LT(fast.tookMs * 5, design.tookMs);
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, FastLoad,
                         ::testing::Values(Setting{Family::K, false}, Setting{Family::K, true},
                                           Setting{Family::W, false}, Setting{Family::W, true},
                                           Setting{Family::Q, false}, Setting{Family::X, false},
                                           Setting{Family::x, false}, Setting{Family::J, false},
                                           Setting{Family::G, true}),
                         [](const auto& info) {
                           const char letter = LetterOf(info.param.family);
                           return std::string(letter == 'x' ? "xs" : std::string(1, letter)) +
                                  (info.param.rtu ? "_RTU" : "_ASCII");
                         });

TEST(FastLoadBlocks, WJAndxReadBlocksOthersOneParameterARequest) {
  struct Row {
    Setting setting;
    bool blocks;
  };
  for (const Row& row : {Row{{Family::W, false}, true}, Row{{Family::J, false}, true},
                         Row{{Family::x, false}, true}, Row{{Family::K, false}, false}}) {
    SCOPED_TRACE(LetterOf(row.setting.family));
    Drive drive(ConfigOf(row.setting));
    const Load fast = LoadAll(row.setting, true, DriveResponder(drive));
    Drive again(ConfigOf(row.setting));
    const Load single = LoadAll(row.setting, true, DriveResponder(again), false);
    EXPECT_EQ(fast.list, single.list);
    EXPECT_EQ(single.requests, static_cast<int>(single.list.size()));
    if (row.blocks) {
      EXPECT_LT(fast.requests * 3, single.requests);
    } else {
      EXPECT_EQ(fast.requests, single.requests);
    }
  }
}

// Faults a drive may show a block read; each must leave the list of a load in the tick pacing.
TEST(FastLoadBlocks, ABlockTheDriveDoesNotAnswerWellIsReadAgainOneByOne) {
  const Setting w{Family::W, false};
  struct Row {
    const char* what;
    std::function<void(Drive&)> prepare;
    // What the drive answers a block read of `count`, or nothing: the drive's own answer.
    std::function<std::optional<Bytes>(int count)> block;
  };
  const Row rows[] = {
      {"a hole in the parameter table", [](Drive& d) { d.parameters().erase(0x0503); },
       [](int) { return std::nullopt; }},
      {"garbage", [](Drive&) {}, [](int) { return std::optional(TextBytes(":0103ZZ\r\n")); }},
      {"a wrong byte count", [](Drive&) {},
       [](int count) {
         std::vector<std::uint16_t> registers(static_cast<std::size_t>(count - 1), 0x0777);
         return std::optional(ModbusAnswer(0x03, registers));
       }},
      {"an exception", [](Drive&) {}, [](int) { return std::optional(ModbusException(0x03, 2)); }},
      {"silence", [](Drive&) {}, [](int) { return std::optional(Bytes{}); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Drive forDesign(ConfigOf(w));
    Drive forFast(ConfigOf(w));
    row.prepare(forDesign);
    row.prepare(forFast);
    const Load design = LoadAll(w, false, DriveResponder(forDesign));
    // A block is the first read of three registers or more from its address; reads of two
    // confirm single reads.
    std::set<std::string> readFrom;
    const Load fast = LoadAll(w, true, [&](const Bytes& frame, std::int64_t atMs) {
      const int count = ReadCount(frame);
      if (count > 2 && readFrom.insert(std::string(frame.begin() + 5, frame.begin() + 9)).second) {
        if (std::optional<Bytes> answer = row.block(count)) {
          if (answer->empty()) return std::vector<Reply>{};
          return std::vector<Reply>{{atMs, *answer}};
        }
      }
      return forFast.receive(frame, atMs);
    });
    EXPECT_EQ(fast.list, design.list);
    EXPECT_EQ(fast.memo, design.memo);
  }
}

// A comparison with the drive reads the list's lines in blocks where they follow each other; a
// block the drive refuses is read again line by line. Either way the marks and the memo are those
// of the tick pacing.
TEST(FastCompare, ReadsInBlocksAndMarksAsTheTickPacing) {
  const Setting w{Family::W, false};
  struct Compared {
    std::vector<CompareMark> marks;
    std::vector<std::string> memo;
    int frames = 0;
  };
  const auto compare = [&w](bool fast, bool refuseBlocks) {
    Program program;
    ManagerRig rig(program, Family::W);
    Drive drive(ConfigOf(w));
    WireLine line(rig, ConfigOf(w), [&](const Bytes& frame, std::int64_t atMs) {
      if (refuseBlocks && ReadCount(frame) > 2) {
        return std::vector<Reply>{{atMs, ModbusException(0x03, 2)}};
      }
      return drive.receive(frame, atMs);
    });
    rig.manager.AllGroups = true;
    EXPECT_TRUE(rig.manager.startLoadParameters());
    line.runToEnd();
    // Two lines the drive holds otherwise, in two groups.
    for (const std::size_t at : {std::size_t{2}, std::size_t{40}}) {
      std::string text = rig.manager.list().list().at(at).text;
      const std::size_t c = text.rfind('C') + 1;
      text.replace(c, 5, text.substr(c, 5) == "00000" ? "00001" : "00000");
      rig.manager.list().replaceEntry(at, text);
    }
    if (fast) {
      EXPECT_TRUE(rig.manager.setFastExchange(FastExchangeSettings{}));
    }
    const std::size_t before = rig.port.written.size();
    EXPECT_TRUE(rig.manager.startCompareWithDrive());
    line.runToEnd();
    Compared result;
    for (const ComparedEntry& entry : rig.manager.comparison()->entries) {
      result.marks.push_back(entry.mark);
    }
    result.memo = rig.view.memo;
    result.frames = static_cast<int>(rig.port.written.size() - before);
    return result;
  };
  const Compared design = compare(false, false);
  ASSERT_EQ(std::count(design.marks.begin(), design.marks.end(), CompareMark::Differs), 2);
  EXPECT_EQ(std::count(design.marks.begin(), design.marks.end(), CompareMark::Same),
            static_cast<long>(design.marks.size()) - 2);
  const Compared blocks = compare(true, false);
  EXPECT_EQ(blocks.marks, design.marks);
  EXPECT_EQ(blocks.memo, design.memo);
  EXPECT_LT(blocks.frames * 4, design.frames);
  const Compared refused = compare(true, true);
  EXPECT_EQ(refused.marks, design.marks);
}

TEST(FastLoadTimeOut, ADriveThatNeverAnswersEndsEveryLineWithTheTimeOutText) {
  const Setting j{Family::J, false};
  const Responder silent = [](const Bytes&, std::int64_t) { return std::vector<Reply>{}; };
  const Load design = LoadAll(j, false, silent);
  const Load fast = LoadAll(j, true, silent);
  EXPECT_TRUE(fast.list.empty());
  EXPECT_EQ(fast.memo, design.memo);
  ASSERT_FALSE(fast.memo.empty());
  EXPECT_EQ(fast.memo.back(), "Loading Pr.9......Time out error!! No response from AC Driver!!");
}

TEST(FastLoadFairness, AStatusMonitorBesideAFastLoadStillGetsTheLine) {
  const Setting w{Family::W, false};
  Program program;
  RecordingSink sink;
  program.setMessageSink(&sink);
  ManagerRig rig(program, Family::W);
  Drive drive(ConfigOf(w));
  WireLine line(rig, ConfigOf(w), DriveResponder(drive));
  ASSERT_TRUE(rig.manager.setFastExchange(FastExchangeSettings{}));
  rig.manager.BlockReads = false;  // many short exchanges, many chances to keep the line

  // The monitor on its own port and drive, at the tick pacing.
  FakeSerialPort monitorPort;
  RecordingStatusView monitorView;
  StatusMonitor monitor(program, monitorPort, monitorView);
  monitor.setCommunication(Family::W, ModbusMode::Ascii);
  Drive monitorDrive(ConfigOf(w));
  monitor.start();
  std::size_t monitorDelivered = 0;
  int overlaps = 0;
  line.beside = [&](std::int64_t nowMs) {
    if (nowMs % 100 != 50) return;
    monitor.tick();
    for (; monitorDelivered < monitorPort.written.size(); ++monitorDelivered) {
      for (const Reply& r : monitorDrive.receive(monitorPort.written[monitorDelivered], nowMs)) {
        monitorPort.arrive(r.bytes);
      }
    }
    if (monitorPort.isOpen() && rig.port.isOpen()) ++overlaps;
  };
  rig.manager.AllGroups = true;
  ASSERT_TRUE(rig.manager.startLoadParameters());
  line.runToEnd();
  EXPECT_EQ(rig.manager.list().list().size(), 157u);
  EXPECT_GT(monitorPort.written.size(), 3u);
  EXPECT_EQ(overlaps, 0);
}

}  // namespace
