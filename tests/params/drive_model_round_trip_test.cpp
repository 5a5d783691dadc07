// The parameter manager against the simulated drive in virtual time: a set read from one drive,
// written into a second drive that holds other values, and read back from it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/tick.h"
#include "manager_rig.h"
#include "params/entry_fields.h"
#include "sim/drive.h"

namespace {

// The line between the rig's port and a simulated drive: each request is handed over at the
// tick it was written, and the answer arrives before the next tick.
struct Line {
  Line(ManagerRig& rig, Drive& drive)
      : rig(rig), drive(drive), delivered(rig.port.written.size()) {}

  ManagerRig& rig;
  Drive& drive;
  std::size_t delivered;

  void tick() {
    rig.manager.tick();
    ++rig.ticks;
    while (delivered < rig.port.written.size()) {
      const Bytes& frame = rig.port.written[delivered++];
      for (const Reply& reply : drive.receive(frame, rig.ticks * kTickIntervalMs))
        rig.port.arrive(reply.bytes);
    }
  }
  void runToEnd() {
    for (int i = 0; i < 100000; ++i) {
      tick();
      if (!rig.manager.operationRunning() && !rig.manager.awaitingAnswer() &&
          rig.manager.pendingCommand().empty()) {
        return;
      }
    }
    FAIL() << "the operation did not end";
  }
};

std::vector<std::string> LoadAll(ManagerRig& rig, Drive& drive) {
  Line line(rig, drive);
  rig.manager.list().replaceAll({});
  rig.manager.AllGroups = true;
  EXPECT_TRUE(rig.manager.startLoadParameters());
  line.runToEnd();
  return rig.manager.list().list().texts();
}

// Read-only parameters (the drive's identity code) are refused by the drive, and family K's are
// not even sent; nor are its password parameters.
bool NotWritten(const std::string& line, Drive& drive) {
  if (line.rfind("K: Pr.00-07", 0) == 0 || line.rfind("K: Pr.00-08", 0) == 0) return true;
  const std::optional<ParameterKey> key = ReadParameterKey(line);
  const auto it = drive.parameters().find(static_cast<std::uint16_t>(key->address));
  return it != drive.parameters().end() && (it->second.attribute & kReadOnlyAttribute) != 0;
}

struct Setting {
  Family family;
  bool rtu;
};

class RoundTrip : public ::testing::TestWithParam<Setting> {};

TEST_P(RoundTrip, LoadWriteIntoAnotherDriveAndLoadBackGiveTheSameList) {
  const Setting setting = GetParam();
  DriveConfig config;
  config.family = setting.family;
  config.rtu = setting.rtu;
  ApplyFamilyDefaults(config);
  Drive source(config);
  Drive target(config);
  // The target holds other values within each parameter's range.
  for (auto& [address, parameter] : target.parameters()) {
    parameter.value = parameter.value == parameter.maximum ? parameter.minimum : parameter.maximum;
  }

  Program program;
  RecordingSink sink;
  program.setMessageSink(&sink);
  ManagerRig rig(program, setting.family);
  rig.manager.setCommunication(setting.family, setting.rtu || setting.family == Family::G
                                                   ? ModbusMode::Rtu
                                                   : ModbusMode::Ascii);

  const std::vector<std::string> read = LoadAll(rig, source);
  ASSERT_FALSE(read.empty());
  for (const std::string& memoLine : rig.view.memo) {
    ASSERT_NE(memoLine.find("Succeed"), std::string::npos) << memoLine;
  }

  Line toTarget(rig, target);
  ASSERT_TRUE(rig.manager.startWrite(false));
  toTarget.runToEnd();
  EXPECT_EQ(std::count_if(rig.view.memo.begin(), rig.view.memo.end(),
                          [](const std::string& l) { return l.find("Time out") != l.npos; }),
            0);

  ManagerRig again(program, setting.family);
  again.manager.setCommunication(setting.family, rig.manager.commMode());
  const std::vector<std::string> readBack = LoadAll(again, target);
  ASSERT_EQ(readBack.size(), read.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (NotWritten(read[i], source)) continue;
    EXPECT_EQ(readBack[i], read[i]);
  }
  EXPECT_TRUE(sink.lines.empty()) << sink.lines.front();
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, RoundTrip,
                         ::testing::Values(Setting{Family::K, false}, Setting{Family::K, true},
                                           Setting{Family::W, false}, Setting{Family::Q, false},
                                           Setting{Family::X, false}, Setting{Family::x, false},
                                           Setting{Family::J, false}, Setting{Family::G, true}),
                         [](const auto& info) {
                           const char letter = LetterOf(info.param.family);
                           return std::string(letter == 'x' ? "xs" : std::string(1, letter)) +
                                  (info.param.rtu ? "_RTU" : "_ASCII");
                         });

}  // namespace
