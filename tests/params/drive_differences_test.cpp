// The parameter manager's comparison with a drive and its write of the differences, against the
// simulated drive in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/tick.h"
#include "manager_rig.h"
#include "params/entry_fields.h"
#include "sim/drive.h"

namespace {

// The rig's port wired to a simulated drive; requests whose text is in `silent` get no answer.
struct DriveLine {
  DriveLine(ManagerRig& rig, Drive& drive) : rig(rig), drive(drive) {}

  ManagerRig& rig;
  Drive& drive;
  // Request texts here are compared with `Unframe` of each written frame, so they hold address,
  // function code and data without framing, as in "010301030001".
  std::set<std::string> silent;
  // Index of the next frame in `rig.port.written` to hand to the drive; it carries over between
  // `run` calls, so each request reaches the drive exactly once.
  std::size_t delivered = 0;

  // Ticks the manager and feeds each new request to the drive at virtual time `ticks *
  // kTickIntervalMs`. It returns once the manager is idle, and fails the test after 200000 ticks
  // without that.
  void run() {
    for (int i = 0; i < 200000; ++i) {
      rig.manager.tick();
      ++rig.ticks;
      // A tick may write several frames; every one is delivered, and its replies arrive, before
      // the manager ticks again.
      while (delivered < rig.port.written.size()) {
        const Bytes& frame = rig.port.written[delivered++];
        if (silent.count(Unframe(rig.manager.familyCode(), frame)) != 0) continue;
        for (const Reply& reply : drive.receive(frame, rig.ticks * kTickIntervalMs)) {
          rig.port.arrive(reply.bytes);
        }
      }
      // An operation can end while an answer or a follow-up is still pending, so all three must be
      // clear before the exchange counts as finished.
      if (!rig.manager.operationRunning() && !rig.manager.awaitingAnswer() &&
          !rig.manager.followUpDue()) {
        return;
      }
    }
    FAIL() << "the operation did not end";
  }
  // The write requests (function 06) sent since `from`, as request texts.
  std::vector<std::string> writes(std::size_t from = 0) const {
    std::vector<std::string> found;
    for (std::size_t i = from; i < rig.port.written.size(); ++i) {
      const std::string text = Unframe(rig.manager.familyCode(), rig.port.written[i]);
      // Request texts start with the two-character address, so characters 2 and 3 are the function
      // code: "01060205000A" is a write.
      if (text.substr(2, 2) == "06") found.push_back(text);
    }
    return found;
  }
};

// Overwrites the five characters after the line's last 'C' with the value zero-padded to five
// digits, so 42 becomes "00042".
std::string WithContent(std::string line, std::uint32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%05u", value);
  line.replace(line.rfind('C') + 1, 5, digits);
  return line;
}

std::size_t LineOf(const ParameterList& list, const std::string& number) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // `rfind` from position 0 is a prefix test: the first line starting with "W: Pr.01-02"
    // matches.
    if (list.at(i).text.rfind("W: Pr." + number, 0) == 0) return i;
  }
  // Returning 0 after the failure lets the test go on and report its later checks.
  ADD_FAILURE() << number << " is not in the list";
  return 0;
}

class DriveDifferences : public ::testing::Test {
 protected:
  // Members start in declaration order (drive, rig, line), so `line` gets a built rig and drive.
  // Loading all groups first makes the list hold the drive's values, and `total` counts its lines.
  DriveDifferences() : drive(Config()), rig(program, Family::W), line(rig, drive) {
    program.setMessageSink(&sink);
    rig.manager.AllGroups = true;
    EXPECT_TRUE(rig.manager.startLoadParameters());
    line.run();
    total = rig.manager.list().list().size();
  }
  static DriveConfig Config() {
    DriveConfig config;
    config.family = Family::W;
    ApplyFamilyDefaults(config);
    return config;
  }
  // A value within the parameter's range that the drive does not hold.
  std::uint32_t other(std::uint16_t address) {
    const auto& parameter = drive.parameters().at(address);
    // The minimum, or one above it when the drive already holds the minimum: a drive value of 0
    // with minimum 0 gives 1.
    return parameter.value == parameter.minimum ? parameter.minimum + 1u : parameter.minimum;
  }
  // The list's line of `number` given another value than the drive's.
  void change(const std::string& number, std::uint32_t value) {
    const std::size_t at = LineOf(rig.manager.list().list(), number);
    rig.manager.list().replaceEntry(at, WithContent(rig.manager.list().list().at(at).text, value));
  }
  std::uint16_t driveValue(std::uint16_t address) { return drive.parameters().at(address).value; }

  Program program;
  RecordingSink sink;
  Drive drive;
  ManagerRig rig;
  DriveLine line;
  std::size_t total = 0;
};

TEST_F(DriveDifferences, ComparingReadsTheDriveAndLeavesTheListAsItIs) {
  change("01-02", other(0x0102));
  const std::vector<std::string> before = rig.manager.list().list().texts();
  line.silent.insert("010301030001");  // the read of Pr.01-03 is not answered
  ASSERT_TRUE(rig.manager.startCompareWithDrive());
  line.run();
  EXPECT_EQ(rig.manager.list().list().texts(), before);
  ASSERT_TRUE(rig.manager.comparison());
  const Comparison& found = *rig.manager.comparison();
  EXPECT_EQ(found.ofLine(LineOf(rig.manager.list().list(), "01-02"))->mark, CompareMark::Differs);
  EXPECT_EQ(found.ofLine(LineOf(rig.manager.list().list(), "01-03"))->mark, CompareMark::NotRead);
  EXPECT_EQ(found.ofLine(LineOf(rig.manager.list().list(), "00-01"))->mark, CompareMark::Same);
  // Only Pr.01-02 differs and only Pr.01-03 goes unread, so every other line, total minus 2, reads
  // the same.
  EXPECT_EQ(CountMarks(found), (CompareCounts{1, static_cast<int>(total) - 2, 0, 0, 1}));
  EXPECT_TRUE(line.writes().empty());
}

TEST_F(DriveDifferences, OnlyTheDifferingLinesAreWrittenWithTheRestrictedOrderAndReadBack) {
  // Pr.04-04 gets a temporary value first, Pr.01-01 is written again after the list.
  const std::uint32_t v0101 = other(0x0101), v0205 = other(0x0205), v0404 = other(0x0404);
  change("04-04", v0404);
  change("01-01", v0101);
  change("02-05", v0205);
  // The one confirmation question is answered Yes; without a reply it answers No.
  rig.view.confirmReplies = {true};
  const std::size_t from = rig.port.written.size();
  ASSERT_TRUE(rig.manager.startWriteDifferences(true));
  line.run();
  ASSERT_EQ(rig.view.confirmations.size(), 1u);
  EXPECT_EQ(rig.view.confirmations[0], "Write 3 of " + std::to_string(total) +
                                           " parameters to W-Type, COM1, slave address 1?");
  // Address 01, function 06, the parameter's group and index, then the value as four hex digits:
  // ("0205", 10) gives "01060205000A".
  const auto request = [](const char* groupIndex, std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0106%s%04X", groupIndex, value);
    return std::string(text);
  };
  // In list order, Pr.04-04 first at 0; then the restricted ones again, last recorded first.
  EXPECT_EQ(
      line.writes(from),
      (std::vector<std::string>{request("0101", v0101), request("0205", v0205), request("0404", 0),
                                request("0404", v0404), request("0101", v0101)}));
  // The drive ends with the listed values, so the temporary 0 for Pr.04-04 was overwritten by its
  // second write.
  EXPECT_EQ(driveValue(0x0101), v0101);
  EXPECT_EQ(driveValue(0x0205), v0205);
  EXPECT_EQ(driveValue(0x0404), v0404);
  const auto& result = rig.manager.differencesWritten();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ran);
  EXPECT_EQ(result->chosen, 3);
  EXPECT_EQ(result->verified, 3);
  EXPECT_NE(std::find(rig.view.memo.begin(), rig.view.memo.end(), "3 written, 3 verified"),
            rig.view.memo.end());
}

TEST_F(DriveDifferences, NothingIsWrittenWithoutTheConfirmation) {
  change("02-05", other(0x0205));
  const std::size_t from = rig.port.written.size();
  ASSERT_TRUE(rig.manager.startWriteDifferences(true));  // the question answers No
  line.run();
  EXPECT_EQ(rig.view.confirmations.size(), 1u);
  EXPECT_TRUE(line.writes(from).empty());
}

TEST_F(DriveDifferences, ALineThatReadsBackOtherwiseIsNamed) {
  change("02-05", other(0x0205));
  // The read-only attribute makes the drive refuse the write, so the read-back differs and nothing
  // is verified.
  drive.parameters().at(0x0205).attribute |= kReadOnlyAttribute;  // refuses the write
  rig.view.confirmReplies = {true};
  ASSERT_TRUE(rig.manager.startWriteDifferences(true));
  line.run();
  const auto& result = rig.manager.differencesWritten();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->verified, 0);
  ASSERT_EQ(result->readBackOtherwise.size(), 1u);
  EXPECT_EQ(result->readBackOtherwise[0].rfind("W: Pr.02-05 reads back ", 0), 0u)
      << result->readBackOtherwise[0];
}

}  // namespace
