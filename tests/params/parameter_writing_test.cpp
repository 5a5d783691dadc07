/*
 * Tests how parameter lines become write requests to the drive and how a write runs. PlanWrite
 * turns one line into a progress line, a request and a flag that records it for a second pass.
 * WritingTest drives a ManagerRig through startWrite, ticks, STOP and direct or arbitrary
 * commands, then checks the requests sent, the memo lines and the control state. Restricted
 * parameters are written first with a temporary value and then again with their own value, last
 * recorded first. The write menu, the update confirmation and busy-port handling are covered at
 * the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "manager_rig.h"
#include "params/write_plan.h"
#include "support/scripted_asker.h"

namespace {

// A drive that accepts every write: Modbus echoes, X/Q and G answer with the command.
std::optional<Bytes> AcceptingDrive(Family family, const std::string& request) {
  // Modbus requests are answered with their own echo, which is a successful write reply.
  if (IsModbusFamily(family)) return ModbusEcho(request);
  // The first five characters of an X/Q request are STX, the two-digit address and the two-digit
  // command, so "\x02" "0117..." is answered with "\x02" "0117\x03".
  if (IsEtxFamily(family)) return XQFrame(request.substr(0, 5) + "\x03");
  // A G request is the letter, 03h 01h and the rest, so the answer keeps the letter, uses 03h 06h
  // and repeats from index 3. "P\x03\x01" "01381234" becomes "P\x03\x06" "01381234". The request
  // must not be empty.
  return Chars(std::string{request[0], '\x03', '\x06'} + request.substr(3));
}

class WritingTest : public ::testing::Test {
 protected:
  // Set in the constructor so that messages from every rig of a test reach sink, which the
  // busy-port test reads.
  WritingTest() { program.setMessageSink(&sink); }

  // Writes the lines in a window of the family and returns the rig for inspection.
  std::unique_ptr<ManagerRig> write(Family family, const std::vector<std::string>& lines,
                                    std::vector<std::size_t> ticked = {}, bool tickedOnly = false) {
    // Indices in ticked are ticked before the write starts. With tickedOnly set, only those lines
    // are candidates.
    auto rig = std::make_unique<ManagerRig>(program, family);
    rig->drive = [family](const std::string& r) { return AcceptingDrive(family, r); };
    rig->manager.list().replaceAll(lines);
    for (std::size_t i : ticked) rig->manager.list().tickLine(i, true);
    EXPECT_TRUE(rig->manager.startWrite(tickedOnly));
    rig->runToEnd();
    return rig;
  }

  Program program;
  RecordingSink sink;
};

// The last argument of PlanWrite picks the language (0 English, 1 Chinese), as the two calls after
// the loop show. An empty request means nothing is sent for the line.
TEST(WritePlan, RequestsAndProgressLinesOfEveryKindAndFamily) {
  struct Case {
    const char* name;
    const char* line;
    bool firstPass;
    const char* progress;
    std::string request;
    bool record;
  };
  // In the Modbus requests, 06 is the write function, then come the address and the data in four
  // hex digits, e.g. 0102 and 1770 (6000). A fixed-first line writes a temporary value on the
  // first pass and is recorded, then writes its content on the second pass unrecorded. For x/X the
  // temporary value is 00020, sent as 0014. Read-only and password lines send nothing.
  const Case cases[] = {
      {"K parameter", "K: Pr.01-02 [01-02H], C06000, D06000, M40000, m00000, A00000", true,
       "Write data 06000 to Pr.01-02......", "010601021770", true},
      {"K fixed-first, first pass", "K: Pr.04-04 [04-04H], C00007, D00001, M00009, m00000, A00000",
       true, "Write data 00000 to Pr.04-04......", "010604040000", true},
      {"K fixed-first, second pass", "K: Pr.04-04 [04-04H], C00007, D00001, M00009, m00000, A00000",
       false, "Write data 00007 to Pr.04-04......", "010604040007", false},
      {"K read-only", "K: Pr.02-03 [02-03H], C00007, D00001, M00009, m00000, A00008", true,
       "Pr. 02-03 Read-only, not write to AC Driver", "", false},
      {"K Pr.00-00", "K: Pr.00-00 [00-00H], C00007, D00001, M00009, m00000, A00000", true,
       "Pr. 00-00 Read-only, not write to AC Driver", "", false},
      {"K password", "K: Pr.00-07 [00-07H], C00007, D00001, M00009, m00000, A00000", true,
       "Pr. 00-07: Special for password, not write to AC Driver", "", false},
      {"K password 08", "K: Pr.00-08 [00-08H], C00007, D00001, M00009, m00000, A00000", true,
       "Pr. 00-08: Special for password, not write to AC Driver", "", false},
      {"W Pr.00-00 is written", "W: Pr.00-00 [00-00H], C00012", true,
       "Write data 00012 to Pr.00-00......", "01060000000C", false},
      {"W fixed-first 04-09", "W: Pr.04-09 [04-09H], C00003", true,
       "Write data 00000 to Pr.04-09......", "010604090000", true},
      {"Q twice", "Q: Pr.04-07 [04-07H], C00010", true, "Write data 00010 to Pr.04-07......",
       "\x02"
       "011704"
       "07000A\x03",
       true},
      {"J", "J: Pr.0300 [012CH], C00009", true, "Write data 00009 to Pr.0300......", "0106012C0009",
       false},
      {"x fixed-first Pr.038", "x: Pr.038 [26H], C00600", true, "Write data 00020 to Pr.038......",
       "010600260014", true},
      {"x Pr.038 second pass", "x: Pr.038 [26H], C00600", false, "Write data 00600 to Pr.038......",
       "010600260258", false},
      {"X fixed-first", "X: Pr.040 [28H], C00001", true, "Write data 00020 to Pr.040......",
       "\x02"
       "0117280014\x03",
       true},
      {"X twice", "X: Pr.036 [24H], C00001", true, "Write data 00001 to Pr.036......",
       "\x02"
       "0117240001\x03",
       true},
      {"G twice", "G: Pr.38, C01234", true, "Write data 01234 to Pr.38......",
       "P\x03\x01"
       "01381234",
       true},
      {"G plain", "G: Pr.03, C00005", true, "Write data 00005 to Pr.03......",
       "P\x03\x01"
       "01030005",
       false},
      {"address", "W: Ad.21-00H, C00042", true, "Write data 00042 to address 21-00H......",
       "01062100002A", false},
      {"forward", "K: Dir=FWD", true, "writting FWD......", "010620000010", false},
      {"reverse", "K: Dir=REV", true, "writting REV......", "010620000020", false},
      {"frequency", "J: Freq=C06000", true, "writting Freq=C06000......", "010620011770", false},
      // Refused: nothing goes out from a field that cannot be read or carried.
      {"letter in content", "K: Pr.01-02 [01-02H], C0600x, D06000, M40000, m00000, A00000", true,
       "Pr. 01-02: Invalid data, not write to AC Driver", "", false},
      {"letter in hex", "W: Pr.01-02 [01-0ZH], C00001", true,
       "Pr. 01-02: Invalid data, not write to AC Driver", "", false},
      {"G above 9999", "G: Pr.03, C10000", true, "Pr. 03: Invalid data, not write to AC Driver", "",
       false},
      {"content above 65535", "W: Pr.01-02 [01-02H], C70000", true,
       "Pr. 01-02: Invalid data, not write to AC Driver", "", false},
      {"frequency with a letter", "K: Freq=C06A00", true,
       "Freq=C06A00: Invalid data, not write to AC Driver", "", false},
  };
  // SCOPED_TRACE tags every failure in this iteration with the case name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WritePlan plan = PlanWrite(c.line, 1, c.firstPass, 0);
    EXPECT_EQ(plan.progressLine, c.progress);
    EXPECT_EQ(plan.request, c.request);
    EXPECT_EQ(plan.record, c.record);
  }
  EXPECT_EQ(PlanWrite("K: Pr.01-02 [01-02H], C06000, D06000, M40000, m00000, A00000", 1, true, 1)
                .progressLine,
            "將資料 06000 寫入 Pr.01-02......");
  EXPECT_EQ(PlanWrite("W: Pr.01-02 [01-0ZH], C00001", 1, true, 1).progressLine,
            "Pr. 01-02: 資料無效，不寫至交流馬達驅動器");
}

// Pr.04-04 and Pr.01-01 are recorded on the first pass and Pr.03-00 is not. After the separator
// line, the recorded ones are written again in reverse order: Pr.01-01 with the same data, then
// Pr.04-04 with its own 00007 instead of the temporary 00000.
TEST_F(WritingTest, RestrictedParametersAreWrittenAgainLastRecordedFirst) {
  auto rig = write(Family::K, {"K: Pr.04-04 [04-04H], C00007, D00001, M00009, m00000, A00000",
                               "K: Pr.03-00 [03-00H], C00001, D00000, M00009, m00000, A00000",
                               "K: Pr.01-01 [01-01H], C06000, D06000, M40000, m00000, A00000"});
  EXPECT_EQ(rig->requests, (std::vector<std::string>{"010604040000", "010603000001", "010601011770",
                                                     "010601011770", "010604040007"}));
  EXPECT_EQ(
      rig->view.memo,
      (std::vector<std::string>{
          "Write data 00000 to Pr.04-04......Succeed", "Write data 00001 to Pr.03-00......Succeed",
          "Write data 06000 to Pr.01-01......Succeed",
          "Handle the parameters which with restrict in writing---------------------",
          "Write data 06000 to Pr.01-01......Succeed",
          "Write data 00007 to Pr.04-04......Succeed"}));
  // The maximum counts the three first-pass lines plus the two recorded ones.
  EXPECT_EQ(rig->view.progressMaximum, 3 + 2);
  EXPECT_FALSE(rig->manager.writing());
  // The write menu is enabled again once the write has ended.
  EXPECT_TRUE(rig->view.isEnabled(PrControl::WriteMenu));
}

// STOP in the first pass ends it, but the parameters already written with a temporary value
// still get their own; a STOP meanwhile does not cut that short. Without such a parameter STOP
// ends at once.
TEST_F(WritingTest, StopGivesTemporaryValuesTheirOwnBeforeTheWriteEnds) {
  const std::vector<std::string> lines = {
      "K: Pr.04-04 [04-04H], C00007, D00001, M00009, m00000, A00000",
      "K: Pr.03-00 [03-00H], C00001, D00000, M00009, m00000, A00000",
      "K: Pr.01-01 [01-01H], C06000, D06000, M40000, m00000, A00000"};
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int stopsAfter;  // requests answered when STOP is pressed (twice when `twice`)
    bool twice;
    std::vector<std::string> requests;
    std::vector<std::string> memo;
    const char* end;
  };
  // The "of 5" and "of 3" totals are the progress maximum, first-pass lines plus recorded lines,
  // which is fixed before STOP. In the third case nothing temporary has gone out when STOP is
  // pressed: Pr.03-00 is not restricted and Pr.01-01 was not written yet. So the write ends with
  // no second pass.
  const Case cases[] = {
      {"after a temporary value",
       lines,
       1,
       false,
       {"010604040000", "010604040007"},
       {"Write data 00000 to Pr.04-04......Succeed",
        "Stopped: the parameters written with a temporary value get their own value again",
        "Handle the parameters which with restrict in writing---------------------",
        "Write data 00007 to Pr.04-04......Succeed"},
       "Stopped after 1 of 5"},
      {"pressed again while they are given back",
       lines,
       2,
       true,
       {"010604040000", "010603000001", "010604040007"},
       {"Write data 00000 to Pr.04-04......Succeed", "Write data 00001 to Pr.03-00......Succeed",
        "Stopped: the parameters written with a temporary value get their own value again",
        "Handle the parameters which with restrict in writing---------------------",
        "Write data 00007 to Pr.04-04......Succeed"},
       "Stopped after 2 of 5"},
      {"nothing to give back",
       {lines[1], lines[2]},
       1,
       false,
       {"010603000001"},
       {"Write data 00001 to Pr.03-00......Succeed"},
       "Stopped after 1 of 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerRig rig(program, Family::K);
    rig.drive = [](const std::string& r) { return AcceptingDrive(Family::K, r); };
    rig.manager.list().replaceAll(c.lines);
    ASSERT_TRUE(rig.manager.startWrite(false));
    while (rig.requests.size() < static_cast<std::size_t>(c.stopsAfter)) rig.tick();
    rig.manager.pressStop();
    // STOP is pressed again after each of eight ticks to show that Pr.03-00 still completes and
    // the give-back still runs to the end.
    for (int i = 0; c.twice && i < 8; ++i) {
      rig.tick();
      rig.manager.pressStop();
    }
    rig.runToEnd();
    EXPECT_EQ(rig.requests, c.requests);
    EXPECT_EQ(rig.view.memo, c.memo);
    EXPECT_EQ(rig.view.ends, std::vector<std::string>{c.end});
    EXPECT_FALSE(rig.manager.writing());
  }
}

// When no line sends anything, the exchange never starts: ExchangeBusy stays clear and the port is
// never opened.
TEST_F(WritingTest, SkippedParametersGetTheirLinesAndSendNothing) {
  auto rig = write(Family::K, {"K: Pr.02-03 [02-03H], C00007, D00001, M00009, m00000, A00008",
                               "K: Pr.00-00 [00-00H], C00007, D00001, M00009, m00000, A00000",
                               "K: Pr.00-07 [00-07H], C00007, D00001, M00009, m00000, A00000"});
  EXPECT_TRUE(rig->requests.empty());
  EXPECT_EQ(rig->view.memo,
            (std::vector<std::string>{"Pr. 02-03 Read-only, not write to AC Driver",
                                      "Pr. 00-00 Read-only, not write to AC Driver",
                                      "Pr. 00-07: Special for password, not write to AC Driver"}));
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  EXPECT_FALSE(rig->port.isOpen());
}

// 0064 and 00C8 are 100 and 200. Two memo lines only means there is no separator and no second
// write.
TEST_F(WritingTest, FamilyJHasNoSecondPass) {
  auto rig = write(Family::J, {"J: Pr.0001 [0001H], C00100", "J: Pr.0002 [0002H], C00200"});
  EXPECT_EQ(rig->requests, (std::vector<std::string>{"010600010064", "0106000200C8"}));
  EXPECT_EQ(rig->view.memo.size(), 2u);
}

// Indices 0, 2 and 3 are ticked, but only index 2 is a W line, so one request goes out. The second
// write takes every W line, K lines are left out, and W: Dir=REV becomes address 2000 with data
// 0020.
TEST_F(WritingTest, OnlyTickedLinesOfTheWindowsFamilyAreWritten) {
  auto rig = write(Family::W,
                   {"K: Pr.01-01 [01-01H], C06000, D06000, M40000, m00000, A00000",
                    "W: Pr.00-01 [00-01H], C00001", "W: Pr.00-02 [00-02H], C00002", "K: Dir=FWD",
                    "W: Pr.00-03 [00-03H], C00003"},
                   {0, 2, 3}, true);
  EXPECT_EQ(rig->requests, std::vector<std::string>{"010600020002"});
  EXPECT_EQ(rig->view.memo, std::vector<std::string>{"Write data 00002 to Pr.00-02......Succeed"});

  auto all = write(Family::W, {"K: Pr.01-01 [01-01H], C06000, D06000, M40000, m00000, A00000",
                               "W: Pr.00-01 [00-01H], C00001", "K: Dir=FWD", "W: Dir=REV"});
  EXPECT_EQ(all->requests, (std::vector<std::string>{"010600010001", "010620000020"}));
  EXPECT_EQ(all->view.memo.back(), "writting REV......Succeed");
}

// The refused line only adds its memo line, and the next line is still written.
TEST_F(WritingTest, AnInvalidLineIsRefusedAndTheWriteGoesOn) {
  auto rig = write(Family::W, {"W: Pr.01-02 [01-0ZH], C00001", "W: Pr.00-01 [00-01H], C00001"});
  EXPECT_EQ(rig->requests, std::vector<std::string>{"010600010001"});
  EXPECT_EQ(rig->view.memo.front(), "Pr. 01-02: Invalid data, not write to AC Driver");
}

// Each of the 150 lines is recorded, so 150 temporary 0000 writes and 150 writes of 0003 go out,
// and the progress maximum is 300.
TEST_F(WritingTest, OneHundredFiftyRestrictedLinesAreAllWrittenTwice) {
  std::vector<std::string> lines(150, "W: Pr.04-05 [04-05H], C00003");
  auto rig = write(Family::W, lines);
  ASSERT_EQ(rig->requests.size(), 300u);
  EXPECT_EQ(std::count(rig->requests.begin(), rig->requests.end(), "010604050000"), 150);
  EXPECT_EQ(std::count(rig->requests.begin(), rig->requests.end(), "010604050003"), 150);
  EXPECT_EQ(rig->view.progressMaximum, 300);
}

// The delete while the write runs leaves both lines. The drive is attached only after startWrite,
// before runToEnd lets the write proceed. After the end the same delete removes the selected line.
TEST_F(WritingTest, TheListIsLockedWhileTheWriteRuns) {
  ManagerRig rig(program, Family::W);
  rig.manager.list().replaceAll({"W: Pr.00-01 [00-01H], C00001", "W: Pr.00-02 [00-02H], C00002"});
  rig.manager.list().clickLine(0);
  rig.manager.startWrite(false);
  rig.manager.list().deleteSelected();
  EXPECT_EQ(rig.manager.list().list().size(), 2u);
  rig.drive = [](const std::string& r) { return AcceptingDrive(Family::W, r); };
  rig.runToEnd();
  rig.manager.list().deleteSelected();
  EXPECT_EQ(rig.manager.list().list().size(), 1u);
}

// The first answer, with command 97 in place of 17, is treated as a refusal. The RESET request
// (command 16) goes out before the next line's write, and each gets its own memo line.
TEST_F(WritingTest, TheResetAfterAnXErrorAnswerGoesOutBeforeTheNextStep) {
  ManagerRig rig(program, Family::X);
  int answers = 0;
  rig.drive = [&](const std::string& request) -> std::optional<Bytes> {
    if (++answers == 1)
      return XQFrame(
          "\x02"
          "0197"
          "03\x03");  // 17 refused
    return AcceptingDrive(Family::X, request);
  };
  rig.manager.list().replaceAll({"X: Pr.001 [01H], C00001", "X: Pr.002 [02H], C00002"});
  rig.manager.startWrite(false);
  rig.runToEnd();
  EXPECT_EQ(rig.requests, (std::vector<std::string>{"\x02"
                                                    "0117010001\x03",
                                                    "\x02"
                                                    "0116\x03",
                                                    "\x02"
                                                    "0117020002\x03"}));
  EXPECT_EQ(rig.view.memo, (std::vector<std::string>{
                               "Write data 00001 to Pr.001......Communicaton Error!!!",
                               "Send the RESET Command to clear communication error......Succeed",
                               "Write data 00002 to Pr.002......Succeed"}));
}

// Every write is refused and the RESET is answered with an error as well. The RESET memo line
// stays without an outcome, and no further RESET follows, so only two memo lines appear.
TEST_F(WritingTest, AnErrorAnswerToTheResetItselfSaysNothing) {
  ManagerRig rig(program, Family::Q);
  rig.drive = [&](const std::string& request) -> std::optional<Bytes> {
    if (request.substr(3, 2) == "16")
      return XQFrame(
          "\x02"
          "0196"
          "04\x03");
    return XQFrame(
        "\x02"
        "0197"
        "03\x03");
  };
  rig.manager.list().replaceAll({"Q: Pr.00-01 [00-01H], C00001"});
  rig.manager.startWrite(false);
  rig.runToEnd();
  EXPECT_EQ(rig.view.memo, (std::vector<std::string>{
                               "Write data 00001 to Pr.00-01......Communicaton Error!!!",
                               "Send the RESET Command to clear communication error......"}));
}

// The typed address is completed for the family: W "21" becomes 2100, while X and G keep two
// digits. G sends address 12 and data 9999 in decimal. The progress line shows the data in decimal
// and hex. A second queueAddressWrite fails while the first is still pending.
TEST_F(WritingTest, DirectAddressWrites) {
  struct Case {
    const char* name;
    Family family;
    const char* typed;
    std::int32_t data;
    std::string request;
    const char* progress;
  };
  const Case cases[] = {
      {"K", Family::K, "2001", 6000, "010620011770",
       "Write data  6000 [1770H]  to address  2001H......"},
      {"X", Family::X, "05", 10,
       "\x02"
       "011705000A\x03",
       "Write data  10 [000AH]  to address  05......"},
      {"W, unfilled positions", Family::W, "21", 1, "010621000001",
       "Write data  1 [0001H]  to address  2100H......"},
      {"G", Family::G, "12", 9999,
       "P\x03\x01"
       "01129999",
       "Write data  9999 [270FH]  to address  12......"},
      {"Q", Family::Q, "0102", 3,
       "\x02"
       "011701020003\x03",
       "Write data  3 [0003H]  to address  0102H......"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerRig rig(program, c.family);
    rig.manager.WriteData = c.data;
    ASSERT_TRUE(rig.manager.queueAddressWrite(c.typed));
    EXPECT_FALSE(rig.manager.queueAddressWrite("0000"));  // a second click before it went out
    rig.runToEnd(20);
    EXPECT_EQ(rig.requests, std::vector<std::string>{c.request});
    ASSERT_FALSE(rig.view.memo.empty());
    EXPECT_EQ(rig.view.memo[0].substr(0, std::string(c.progress).size()), c.progress);
  }
}

// G refuses data above 9999 and addresses that are not decimal, and W refuses a non-hex digit.
// WriteData is not set on w, and the pending request carries 0000 as its data.
TEST_F(WritingTest, DirectWritesRefuseWhatTheRequestCannotCarry) {
  ManagerRig rig(program, Family::G);
  rig.manager.WriteData = 10000;
  EXPECT_FALSE(rig.manager.queueAddressWrite("12"));
  rig.manager.WriteData = 5;
  EXPECT_FALSE(rig.manager.queueAddressWrite("1A"));  // G addresses are decimal
  ManagerRig w(program, Family::W);
  EXPECT_FALSE(w.manager.queueAddressWrite("20G1"));
  EXPECT_TRUE(w.manager.queueAddressWrite("20a1"));  // lower-case hex is taken in upper case
  EXPECT_EQ(w.manager.pendingCommand(), "010620A10000");
}

// The write-data range follows the family: 9999 for G, 65535 for K. The result reads as decimal
// with hex in brackets. A cancelled answer (nullopt) keeps DataNumber at 7, though the box was
// offered 1 to 256 starting at 1.
TEST_F(WritingTest, WriteDataAndDataNumberAreAskedInTheirRanges) {
  ManagerRig rig(program, Family::G);
  ScriptedAsker box;
  box.answer = 6000;
  EXPECT_EQ(rig.manager.editWriteData(box.asker()), "6000 [1770H]");
  EXPECT_EQ(box.asked.back().maximum, 9999);
  ManagerRig k(program, Family::K);
  k.manager.editWriteData(box.asker());
  EXPECT_EQ(box.asked.back().maximum, 65535);
  EXPECT_EQ(k.manager.writeDataText(), "6000 [1770H]");
  k.manager.DataNumber = 7;
  box.answer = std::nullopt;
  EXPECT_EQ(k.manager.editDataNumber(box.asker()), "7");
  EXPECT_EQ(box.asked.back().maximum, 256);
  EXPECT_EQ(box.asked.back().minimum, 1);
  EXPECT_EQ(box.asked.back().initial, 1);
}

// The memo shows the Modbus ASCII frame: a colon, the text, the LRC and CR LF. The bytes 01 06 00
// 01 00 05 sum to 0Dh, whose two's complement is F3. The second queued command is refused.
TEST_F(WritingTest, TheArbitraryCommandIsFramedForTheFamily) {
  ManagerRig rig(program, Family::W);
  rig.drive = [](const std::string& r) { return AcceptingDrive(Family::W, r); };
  ASSERT_TRUE(rig.manager.queueArbitraryCommand("010600010005"));
  EXPECT_FALSE(rig.manager.queueArbitraryCommand("0103000100001"));
  rig.runToEnd(20);
  EXPECT_EQ(rig.requests, std::vector<std::string>{"010600010005"});
  // The memo shows the frame that went on the line.
  EXPECT_EQ(rig.view.memo, std::vector<std::string>{"Send &Arbitrary Command Message to AC driver "
                                                    ":010600010005F3<0D><0A>......Succeed"});
}

// Control bytes appear in the memo as <HH>. In the typed text, <HH> with two hex digits of either
// case becomes one byte: <30> is '0' and <3a> is ':'. Anything else in angle brackets is sent as
// typed.
TEST_F(WritingTest, TheArbitraryCommandIsFramedAsTheFamilysOwnRequests) {
  struct Case {
    const char* name;
    Family family;
    const char* typed;
    std::string request;  // without the sum of X and Q
    std::string shown;    // the memo line's start, the frame as the Tx lines show it
  };
  const Case cases[] = {
      {"X: STX, the typed text, ETX and the sum", Family::X, "0109",
       "\x02"
       "0109\x03",
       "Send &Arbitrary Command Message to AC driver <02>0109<03>"},
      {"Q likewise", Family::Q, "0108000A",
       "\x02"
       "0108000A\x03",
       "Send &Arbitrary Command Message to AC driver <02>0108000A<03>"},
      {"G: the letter, 03h 01h, the rest", Family::G, "R0100",
       "R\x03\x01"
       "0100",
       "Send &Arbitrary Command Message to AC driver R<03><01>0100......"},
      {"<HH> stands for a byte, either case", Family::X, "<30>1<30>9",
       "\x02"
       "0109\x03",
       "Send &Arbitrary Command Message to AC driver <02>0109<03>"},
      {"<HH> inside a G command", Family::G, "R01<3a>0",
       "R\x03\x01"
       "01:0",
       "Send &Arbitrary Command Message to AC driver R<03><01>01:0......"},
      {"angle brackets without two hex digits stay", Family::G, "R<ZZ>", "R\x03\x01<ZZ>",
       "Send &Arbitrary Command Message to AC driver R<03><01><ZZ>......"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerRig rig(program, c.family);
    rig.manager.TimeoutInterval = 1;
    ASSERT_TRUE(rig.manager.queueArbitraryCommand(c.typed));
    rig.runToEnd(40);
    EXPECT_EQ(rig.requests, std::vector<std::string>{c.request});
    ASSERT_EQ(rig.view.memo.size(), 1u);
    EXPECT_EQ(rig.view.memo[0].substr(0, c.shown.size()), c.shown);
  }
}

// Through a Modbus TCP gateway the memo shows the frame that goes there: the MBAP header
// (transaction, protocol 0, length 6) and the message, without LRC or CRC.
TEST_F(WritingTest, ThroughAModbusTcpGatewayTheMemoShowsTheMbapFrame) {
  ManagerRig rig(program, Family::K);
  rig.port.carrierKind = Carrier::ModbusTcp;
  ASSERT_TRUE(rig.manager.queueArbitraryCommand("010300000001"));
  rig.runToEnd(40);
  ASSERT_EQ(rig.port.written.size(), 1u);
  EXPECT_EQ(BytesToHexText(rig.port.written[0]).substr(4), "00000006010300000001");
  ASSERT_FALSE(rig.view.memo.empty());
  const std::string& memo = rig.view.memo[0];
  const std::string head = "Send &Arbitrary Command Message to AC driver ";
  const std::string tail = "00000006010300000001......";
  ASSERT_GE(memo.size(), head.size() + 4 + tail.size()) << memo;
  EXPECT_EQ(memo.substr(0, head.size()), head) << memo;
  const std::string transaction = memo.substr(head.size(), 4);
  EXPECT_TRUE(std::all_of(transaction.begin(), transaction.end(), IsUpperHexDigit)) << memo;
  EXPECT_EQ(memo.substr(head.size() + 4, tail.size()), tail) << memo;
}

// Loading starts with only group 0 ticked, and after one tick an address write is queued. It goes
// out as the second request, between loading steps. Reads are answered with one register holding
// 1, and the ten list lines all come from the load.
TEST_F(WritingTest, ACommandGoesOutBetweenTheStepsOfAnOperation) {
  ManagerRig rig(program, Family::W);
  rig.drive = [](const std::string& request) -> std::optional<Bytes> {
    if (request.substr(2, 2) == "06") return ModbusEcho(request);
    return ModbusAnswer(0x03, {1});
  };
  rig.manager.GroupTicked.fill(false);
  rig.manager.GroupTicked[0] = true;
  rig.manager.startLoadParameters();
  rig.tick();
  rig.manager.WriteData = 5;
  rig.manager.queueAddressWrite("0001");
  rig.runToEnd();
  ASSERT_GE(rig.requests.size(), 3u);
  EXPECT_EQ(rig.requests[1], "010600010005");
  EXPECT_EQ(rig.view.memo[1], "Write data  5 [0005H]  to address  0001H......Succeed");
  EXPECT_EQ(rig.manager.list().list().size(), 10u);  // no line from the command's answer
}

// The open is refused, so the queued command is dropped and the write ends. Each gets its own sink
// message, in that order.
TEST_F(WritingTest, ABusyPortDropsTheCommandAndEndsAWrite) {
  ManagerRig rig(program, Family::W);
  rig.port.refuseOpen = true;
  rig.manager.queueArbitraryCommand("010600010005");
  rig.manager.list().replaceAll({"W: Pr.00-01 [00-01H], C00001"});
  rig.manager.startWrite(false);
  rig.runToEnd(20);
  EXPECT_TRUE(rig.manager.pendingCommand().empty());
  EXPECT_FALSE(rig.manager.writing());
  EXPECT_EQ(sink.lines, (std::vector<std::string>{
                            "The Com Port selected is busy, command message can't transmit!",
                            "The Com Port selected is busy, stop writing data!"}));
}

}  // namespace

namespace {

// The write menu items ask before anything reaches the drive, and a list without a line of the
// window's family says so instead of writing nothing in silence.
TEST_F(WritingTest, TheWriteMenuAsksFirstAndRefusesAListOfAnotherFamily) {
  struct Case {
    const char* name;
    Family family;
    int language;
    std::vector<std::string> lines;
    bool tickedOnly;
    bool yes;
    std::string question;  // empty: no question
    std::string message;   // empty: no message
    std::size_t requests;
  };
  const std::vector<std::string> mixed = {"W: Pr.00-01 [00-01H], C00005", "G: Pr.01, C00001",
                                          "W: Pr.00-02 [00-02H], C00006", "W: Dir=FWD"};
  const std::vector<std::string> gList = {"G: Pr.01, C00001", "G: Pr.02, C00002"};
  const Case cases[] = {
      {"all lines of the family, Yes", Family::W, 0, mixed, false, true,
       "Write 3 parameters to W-Type, COM2, slave address 7?", "", 3},
      {"ticked lines, Yes", Family::W, 0, mixed, true, true,
       "Write 1 parameters to W-Type, COM2, slave address 7?", "", 1},
      {"No writes nothing", Family::W, 0, mixed, false, false,
       "Write 3 parameters to W-Type, COM2, slave address 7?", "", 0},
      {"Chinese", Family::W, 1, mixed, false, false, "將 3 個參數寫入 W-Type, COM2, 通訊位址 7?",
       "", 0},
      {"a G list in a W window", Family::W, 0, gList, false, true, "",
       "The list holds no line of family W (it holds family G lines); nothing is written.", 0},
      {"two other families",
       Family::K,
       0,
       {"G: Pr.01, C00001", "W: Dir=FWD", "G: Pr.02, C00002"},
       false,
       true,
       "",
       "The list holds no line of family K (it holds family G, W lines); nothing is written.",
       0},
      {"Chinese, another family", Family::W, 1, gList, false, true, "",
       "清單中沒有 W 系列之項目 (只有 G 系列之項目)，未寫入任何資料。", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program p;
    p.LanguageIndex = c.language;
    p.setMessageSink(&sink);
    ManagerRig rig(p, c.family);
    rig.drive = [family = c.family](const std::string& r) { return AcceptingDrive(family, r); };
    // COM2 and slave address 7 are the values the question text shows.
    rig.port.settings().ComNumber = 2;
    rig.manager.SlaveAddress = 7;
    rig.manager.list().replaceAll(c.lines);
    rig.manager.list().tickLine(2, true);
    rig.view.addProgressLine("the last operation's memo");
    rig.view.confirmReplies.push_back(c.yes);
    // askAndStartWrite returns true only when a question was asked and answered Yes.
    EXPECT_EQ(rig.manager.askAndStartWrite(c.tickedOnly), !c.question.empty() && c.yes);
    rig.runToEnd();
    EXPECT_EQ(rig.view.confirmations,
              c.question.empty() ? std::vector<std::string>{} : std::vector{c.question});
    EXPECT_EQ(rig.view.messages,
              c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
    EXPECT_EQ(rig.requests.size(), c.requests);
    if (c.requests == 0) {
      EXPECT_EQ(rig.view.memo, std::vector<std::string>{"the last operation's memo"});
    }
  }
}

}  // namespace

namespace {

// Update asks before the drive's values replace edited lines; a finished write clears the marks.
TEST_F(WritingTest, UpdateAsksBeforeReplacingEditedLinesAndAWriteClearsTheMarks) {
  struct Case {
    const char* name;
    bool tickedOnly;
    bool yes;
    std::vector<std::string> asked;
    bool updated;
  };
  const Case cases[] = {
      {"update all, No",
       false,
       false,
       {"Update replaces 1 edited lines with the drive's values. Go on?"},
       false},
      {"update all, Yes",
       false,
       true,
       {"Update replaces 1 edited lines with the drive's values. Go on?"},
       true},
      {"update ticked, the edited line not ticked: no question", true, false, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerRig rig(program, Family::W);
    rig.drive = [](const std::string& r) -> std::optional<Bytes> {
      if (r.substr(2, 2) == "03") return ModbusAnswer(0x03, {42});
      return ModbusEcho(r);
    };
    rig.manager.list().replaceAll({"W: Pr.00-01 [00-01H], C00001", "W: Pr.00-02 [00-02H], C00002"});
    rig.manager.list().tickLine(0, true);
    rig.manager.list().clickLine(1);
    ScriptedAsker box;
    box.answer = 9;
    rig.manager.list().editContent(box.asker());
    rig.view.confirmReplies.push_back(c.yes);
    EXPECT_EQ(rig.manager.askAndStartUpdate(c.tickedOnly), c.updated);
    rig.runToEnd();
    EXPECT_EQ(rig.view.confirmations, c.asked);
    EXPECT_EQ(rig.manager.list().list().at(1).edited, !c.updated || c.tickedOnly);
  }

  ManagerRig rig(program, Family::W);
  rig.drive = [](const std::string& r) { return AcceptingDrive(Family::W, r); };
  rig.manager.list().replaceAll({"W: Pr.00-01 [00-01H], C00001"});
  rig.manager.list().clickLine(0);
  ScriptedAsker box;
  box.answer = 9;
  rig.manager.list().editContent(box.asker());
  // bold mirrors the edited marks, and a finished write clears them.
  ASSERT_EQ(rig.view.bold, std::vector<bool>{true});
  ASSERT_TRUE(rig.manager.startWrite(false));
  rig.runToEnd();
  EXPECT_EQ(rig.view.bold, std::vector<bool>{false});
}

}  // namespace
