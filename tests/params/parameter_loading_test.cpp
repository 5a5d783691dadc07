/*
 * Checks ParameterManager's loads from the drive through a ManagerRig. The rig advances the
 * manager tick by tick, hands each request to a scripted drive function, and records the requests,
 * the ticks they went out at, and what the view showed. An operation is started with
 * startLoadParameters, startLoadDirFreq, startLoadAddresses, startUpdate or startWrite, then
 * ticked to its end. Results are read from the manager's list model and from the view's memo,
 * progress, figures and control states. Every rig in a test shares that test's Program, whose
 * ExchangeBusy lock and language index the operations use.
 */
#include <gtest/gtest.h>

#include "manager_rig.h"

namespace {

// A family K drive: parameter GG-II holds GG * 100 + II, maximum 9999, minimum 0, attribute 0,
// which a read of four registers describes; other reads give each register's content, registers
// from 2000h holding their own address.
std::optional<Bytes> KDrive(const std::string& request) {
  // Modbus requests arrive as hex text: characters 2 and 3 are the function code, 4 to 7 the start
  // address, and 8 to 11 the register count. For example, 010300000004 reads four registers from
  // 0000. Anything other than a read is echoed back.
  if (request.substr(2, 2) != "03") return ModbusEcho(request);
  // The two-register read at 2101 answers direction and frequency. The direction-and-frequency
  // test expects this answer as K: Dir=FWD and K: Freq=C06000.
  if (request.substr(4, 8) == "21010002") return ModbusAnswer(0x03, {0x1000, 6000});
  const Bytes r = HexTextToBytes(request);
  const int first = r[2] << 8 | r[3];
  // Below 2000h, the high byte is taken as the group and the low byte as the number, so 0811h
  // holds 8 * 100 + 17 = 817 and is shown as Pr.08-17, C00817. From 2000h up, a register holds its
  // own address, so 2100h holds 8448.
  const auto content = [](int a) {
    return static_cast<std::uint16_t>(a < 0x2000 ? (a >> 8) * 100 + (a & 0xFF) : a);
  };
  // A count of four is taken as the description read and gets content, maximum 9999, minimum 0 and
  // attribute 0, which shows as M09999, m00000, A00000.
  if (request.substr(8, 4) == "0004") return ModbusAnswer(0x03, {content(first), 9999, 0, 0});
  std::vector<std::uint16_t> registers;
  // Any other read gets one register per counted address, starting at the first.
  for (int a = first; a < first + (r[4] << 8 | r[5]); ++a) registers.push_back(content(a));
  return ModbusAnswer(0x03, registers);
}

class LoadingTest : public ::testing::Test {
 protected:
  // The manager's messages go to the sink, where the busy-port test reads them.
  LoadingTest() { program.setMessageSink(&sink); }
  Program program;
  RecordingSink sink;
};

// With the default boxes, family K reads groups 0 to 8: 100 parameters with one four-register
// request each, ending at 0811h, which is Pr.08-17. While the load runs, the load menu and
// selection panels are off and Stop is on.
TEST_F(LoadingTest, FamilyKWithTheDefaultBoxesLoadsGroupsZeroToEight) {
  ManagerRig rig(program, Family::K);
  rig.drive = KDrive;
  ASSERT_TRUE(rig.manager.startLoadParameters());
  EXPECT_EQ(rig.view.progressMaximum, 100);
  EXPECT_FALSE(rig.view.isEnabled(PrControl::LoadMenu));
  EXPECT_TRUE(rig.view.isEnabled(PrControl::Stop));
  EXPECT_FALSE(rig.view.isEnabled(PrControl::SelectionPanels));
  rig.runToEnd();
  ASSERT_EQ(rig.requests.size(), 100u);
  EXPECT_EQ(rig.requests.front(), "010300000004");
  EXPECT_EQ(rig.requests.back(), "010308110004");
  const auto& list = rig.manager.list().list();
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list.at(0).text, "K: Pr.00-00 [00-00H], C00000, D00004, M09999, m00000, A00000");
  EXPECT_EQ(list.at(99).text, "K: Pr.08-17 [08-11H], C00817, D00000, M09999, m00000, A00000");
  EXPECT_EQ(rig.view.memo.front(), "Loading Pr.0-00....Succeed");
  EXPECT_EQ(rig.view.memo.back(), "Loading Pr.8-17....Succeed");
  // Every sixth tick: the slot cycle.
  EXPECT_EQ(rig.sentAt[1] - rig.sentAt[0], 6);
  // Finished: the list's commands and the menus are back, Stop is off, the list is unsaved.
  for (PrControl c :
       {PrControl::FileMenu, PrControl::LoadMenu, PrControl::WriteMenu, PrControl::ToolBar,
        PrControl::SaveAs, PrControl::WritePr, PrControl::UpdateAll, PrControl::Close,
        PrControl::Delete, PrControl::DetailPanel, PrControl::Save, PrControl::SelectionPanels}) {
    EXPECT_TRUE(rig.view.isEnabled(c));
  }
  // At the end, Stop is off, the progress bar is back at zero, the last loaded line is selected
  // and the exchange lock is free.
  EXPECT_FALSE(rig.view.isEnabled(PrControl::Stop));
  EXPECT_EQ(rig.view.progressPosition, 0);
  EXPECT_EQ(rig.view.selected, 99u);
  EXPECT_EQ(rig.view.lines.size(), 100u);
  EXPECT_FALSE(program.ExchangeBusy.isSet());
}

TEST_F(LoadingTest, LoadCountsPerFamilyAndSetting) {
  struct Case {
    const char* name;
    Family family;
    bool allGroups;
    std::size_t requests;
    const char* first;
    const char* last;
  };
  // The progress maximum must equal the number of requests in each case. W all groups gives 157,
  // the same as AllGroupsCount(W). G up to 80 reads items 0 to 80 (81), X and x read 0 to 112
  // (113), and J reads 0 to 9 (10). Q, G and X frames are not hex Modbus reads, so only their
  // first and last requests are compared.
  const Case cases[] = {
      {"W all groups", Family::W, true, 157, "010300000001", "01030B040001"},
      {"Q all groups", Family::Q, true, 116,
       "\x02"
       "010800"
       "00\x03",
       "\x02"
       "01080B05\x03"},
      {"G up to 80", Family::G, false, 81,
       "R\x03\x01"
       "0100",
       "R\x03\x01"
       "0180"},
      {"X up to 112", Family::X, false, 113,
       "\x02"
       "010800\x03",
       "\x02"
       "010870\x03"},
      {"x up to 112", Family::x, false, 113, "010300000001", "010300700001"},
      {"J up to 9", Family::J, false, 10, "010300000001", "010300090001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerRig rig(program, c.family);
    rig.manager.AllGroups = c.allGroups;
    rig.manager.TimeoutInterval = 1;
    ASSERT_TRUE(rig.manager.startLoadParameters());
    EXPECT_EQ(rig.view.progressMaximum, static_cast<int>(c.requests));
    rig.runToEnd();
    ASSERT_EQ(rig.requests.size(), c.requests);
    EXPECT_EQ(rig.requests.front(), c.first);
    EXPECT_EQ(rig.requests.back(), c.last);
  }
}

// With every group box cleared, the progress maximum is 0 and nothing is sent. The port is still
// opened and closed again, and the exchange lock is released.
TEST_F(LoadingTest, NoGroupTickedEndsAtOnceWithoutSending) {
  ManagerRig rig(program, Family::K);
  rig.manager.GroupTicked.fill(false);
  rig.manager.startLoadParameters();
  EXPECT_EQ(rig.view.progressMaximum, 0);
  rig.runToEnd();
  EXPECT_TRUE(rig.requests.empty());
  EXPECT_FALSE(rig.manager.operationRunning());
  EXPECT_EQ(rig.port.openCount, 2);  // once for the settle before the first request
  EXPECT_FALSE(rig.port.isOpen());
  EXPECT_FALSE(program.ExchangeBusy.isSet());
}

TEST_F(LoadingTest, ATimeOutLeavesNoEntryAndTheLoadGoesOn) {
  // Only group 1 is ticked, which by default holds 1-00 to 1-17 (18 parameters), and Pr.1-05's
  // request goes unanswered. The next parameter still succeeds, so 17 entries remain and index 5
  // holds 1-06.
  ManagerRig rig(program, Family::K);
  rig.manager.GroupTicked.fill(false);
  rig.manager.GroupTicked[1] = true;
  rig.drive = [](const std::string& request) -> std::optional<Bytes> {
    if (request == "010301050004") return std::nullopt;
    return KDrive(request);
  };
  rig.manager.startLoadParameters();
  rig.runToEnd();
  const auto& memo = rig.view.memo;
  const auto at = std::find(memo.begin(), memo.end(),
                            "Loading Pr.1-05....Time out error!! No response from AC Driver!!");
  ASSERT_NE(at, memo.end());
  EXPECT_EQ(*(at + 1), "Loading Pr.1-06....Succeed");
  EXPECT_EQ(rig.manager.list().list().size(), 17u);
  EXPECT_EQ(rig.manager.list().list().at(5).text.substr(0, 11), "K: Pr.01-06");
}

// After a time-out the drive's late answer may be taken for a later read's: reads are confirmed
// by a second one and make an entry only if both agree. A Modbus read is confirmed by a read of
// another number of registers (K's description of four by its content alone), whose answer a
// late answer to the first shape cannot pass. Family G's answers carry no checksum: each of its
// reads is read twice alike.
TEST_F(LoadingTest, ReadsThatALateOrSpoiltAnswerCouldFakeAreReadTwice) {
  struct Case {
    const char* name;
    Family family;
    // The drive's answer to the n-th request (counted from 1), or nothing for the real one.
    std::function<std::optional<Bytes>(int n, const std::string& request)> drive;
    std::vector<std::string> requests;
    std::vector<std::string> memo;
    std::size_t entries;
  };
  // Builders for the expected requests: k is a four-register description read of an address,
  // content is a one-register read of the same address, and g is a family G read of an item.
  // gAnswer builds a G answer carrying an item and a value.
  const auto k = [](const std::string& r) { return "0103" + r + "0004"; };
  const auto content = [](const std::string& r) { return "0103" + r + "0001"; };
  const auto g = [](const std::string& r) { return std::string("R\x03\x01") + "01" + r; };
  const auto gAnswer = [](const std::string& item, const std::string& value) {
    return Chars(std::string("R\x03\x06") + "01" + item + value);
  };
  // In the first case, request 2 (Pr.1-01) is silent and request 3, Pr.1-02's first read, gets
  // Pr.1-01's content 101. The confirming read returns 102, so the two disagree: no entry is made
  // and only 1-00 and 1-03 remain. Pr.1-00, read before any time-out, is not confirmed. In the G
  // case, request 4 is item 01's second read; 0008 against 0001 disagrees, leaving 2 entries.
  const Case cases[] = {
      {"the late answer is taken for the next read: the second read disagrees",
       Family::K,
       [](int n, const std::string&) -> std::optional<Bytes> {
         if (n == 2) return Bytes{};                                // Pr.1-01: silent
         if (n == 3) return ModbusAnswer(0x03, {101, 9999, 0, 0});  // Pr.1-01's, late
         return std::nullopt;
       },
       {k("0100"), k("0101"), k("0102"), content("0102"), k("0103"), content("0103")},
       {"Loading Pr.1-00....Succeed",
        "Loading Pr.1-01....Time out error!! No response from AC Driver!!",
        "Loading Pr.1-02....Communicaton Error!!! Invalid answer!", "Loading Pr.1-03....Succeed"},
       2},
      {"an honest drive after a time-out: both reads agree",
       Family::K,
       [](int n, const std::string&) -> std::optional<Bytes> {
         if (n == 2) return Bytes{};
         return std::nullopt;
       },
       {k("0100"), k("0101"), k("0102"), content("0102"), k("0103"), content("0103")},
       {"Loading Pr.1-00....Succeed",
        "Loading Pr.1-01....Time out error!! No response from AC Driver!!",
        "Loading Pr.1-02....Succeed", "Loading Pr.1-03....Succeed"},
       3},
      {"G reads every parameter twice and keeps agreeing values",
       Family::G,
       [&](int n, const std::string& request) -> std::optional<Bytes> {
         const std::string item = request.substr(5, 2);
         if (n == 4) return gAnswer(item, "0008");  // a digit spoilt on the way
         return gAnswer(item, "00" + item);
       },
       {g("00"), g("00"), g("01"), g("01"), g("02"), g("02")},
       {"Loading Pr.0......Succeed", "Loading Pr.1......Communicaton Error!!! Invalid answer!",
        "Loading Pr.2......Succeed"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerRig rig(program, c.family);
    // K cases read only group 1 up to Pr.1-03, and the G case reads items 0 to 2.
    if (c.family == Family::K) {
      rig.manager.GroupTicked.fill(false);
      rig.manager.GroupTicked[1] = true;
      rig.manager.ranges.setGroupMaxPr(Family::K, 1, 3);
    } else {
      rig.manager.ranges.setMaxPrNumber(c.family, 2);
    }
    // Counts requests from 1 within a case; declaring it inside the loop restarts it for each
    // case.
    int n = 0;
    // An absent scripted answer falls through to KDrive, and an empty byte string becomes silence.
    // Anything else is sent as the scripted answer.
    rig.drive = [&](const std::string& request) -> std::optional<Bytes> {
      const std::optional<Bytes> scripted = c.drive(++n, request);
      if (!scripted) return KDrive(request);
      if (scripted->empty()) return std::nullopt;
      return scripted;
    };
    if (c.family == Family::G) {
      // The G script answers every request itself, so it replaces the K wrapper outright.
      rig.drive = [&](const std::string& request) { return c.drive(++n, request); };
    }
    ASSERT_TRUE(rig.manager.startLoadParameters());
    rig.runToEnd();
    EXPECT_EQ(rig.requests, c.requests);
    EXPECT_EQ(rig.view.memo, c.memo);
    EXPECT_EQ(rig.manager.list().list().size(), c.entries);
  }
}

// An answer still on its way from before the load (another program, an earlier run) is dropped:
// the line settles for a time-out length before the first request.
TEST_F(LoadingTest, AnswersFromBeforeTheLoadAreDropped) {
  ManagerRig rig(program, Family::K);
  rig.manager.GroupTicked.fill(false);
  rig.manager.GroupTicked[1] = true;
  // A maximum of 0 in group 1 leaves only Pr.1-00 to read.
  rig.manager.ranges.setGroupMaxPr(Family::K, 1, 0);
  rig.drive = KDrive;
  ASSERT_TRUE(rig.manager.startLoadParameters());
  // One tick in, the port is open and the line is settling, so the stale answer below arrives
  // before any request.
  rig.tick();
  EXPECT_TRUE(rig.port.isOpen());
  rig.port.arrive(ModbusAnswer(0x03, {777, 9999, 0, 0}));  // another parameter's, late
  rig.runToEnd();
  EXPECT_EQ(rig.sentAt, std::vector<int>{7});  // heard at tick 2, quiet ticks 3 to 7
  ASSERT_EQ(rig.manager.list().list().size(), 1u);
  // The entry holds 100, the content of 0100h, and not the 777 that arrived early.
  EXPECT_EQ(rig.manager.list().list().at(0).text.substr(0, 29), "K: Pr.01-00 [01-00H], C00100,");
}

TEST_F(LoadingTest, ErrorAnswersAreReportedOnTheirLineAndMakeNoEntry) {
  struct Case {
    const char* name;
    Bytes answer;
    const char* shown;
  };
  // The cases are a known exception code with its name, an exception code with no text, an answer
  // with a wrong checksum, and one register where the four-register description was asked for.
  // Each load reads only Pr.0-00, so the memo has exactly one line and the list stays empty.
  const Case cases[] = {
      {"exception 2", ModbusException(0x03, 2),
       "Loading Pr.0-00....Communicaton Error!!! Error Code=2, Illegal data address"},
      {"exception 7", ModbusException(0x03, 7),
       "Loading Pr.0-00....Communicaton Error!!! Error Code not defined!"},
      {"wrong checksum", Chars(":0103080000270F0000000000\r\n"),
       "Loading Pr.0-00....Communicaton Error!!! Invalid answer!"},
      {"one register for four", ModbusAnswer(0x03, {5}),
       "Loading Pr.0-00....Communicaton Error!!! Invalid answer!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerRig rig(program, Family::K);
    rig.manager.GroupTicked.fill(false);
    rig.manager.GroupTicked[0] = true;
    rig.manager.ranges.setGroupMaxPr(Family::K, 0, 0);
    rig.drive = [&](const std::string&) { return c.answer; };
    rig.manager.startLoadParameters();
    rig.runToEnd();
    EXPECT_EQ(rig.view.memo, std::vector<std::string>{c.shown});
    EXPECT_TRUE(rig.manager.list().list().empty());
  }
}

TEST_F(LoadingTest, ChineseProgressTexts) {
  // The language is set before the rig is built. W's group 0 is cut to 0-00 and 0-01: the first
  // gets exception 2 and the second is silent, so both Chinese texts appear.
  program.LanguageIndex = 1;
  ManagerRig rig(program, Family::W);
  rig.manager.GroupTicked.fill(false);
  rig.manager.GroupTicked[0] = true;
  rig.manager.ranges.setGroupMaxPr(Family::W, 0, 1);
  rig.drive = [](const std::string& request) -> std::optional<Bytes> {
    if (request == "010300000001") return ModbusException(0x03, 2);
    return std::nullopt;
  };
  rig.manager.startLoadParameters();
  rig.runToEnd();
  EXPECT_EQ(rig.view.memo,
            (std::vector<std::string>{"載入 Pr.0-00....通訊錯誤!!! 錯誤碼=2, 非法資料位址",
                                      "載入 Pr.0-01....時間終止!!交流馬達驅動器未回覆訊息!!"}));
}

TEST_F(LoadingTest, StopWhileWaitingActsAtTheFirstIdleTick) {
  ManagerRig rig(program, Family::W);
  rig.manager.startLoadParameters();
  // The first request goes out only after the settle, so the loop ticks until it appears.
  for (int i = 0; i < 10 && rig.requests.empty(); ++i) rig.tick();  // after the first settle
  ASSERT_EQ(rig.requests.size(), 1u);
  // Stop pressed while an answer is awaited is not acted on yet. The manager waits five more
  // ticks, times out on the sixth, settles for four, and stops on the next idle tick. No further
  // request is sent, and Stop ends up disabled.
  rig.manager.pressStop();
  for (int i = 0; i < 5; ++i) rig.tick();
  EXPECT_TRUE(rig.manager.operationRunning());  // still waiting
  EXPECT_TRUE(rig.manager.awaitingAnswer());
  rig.tick();  // the time-out
  EXPECT_TRUE(rig.manager.operationRunning());
  for (int i = 0; i < 4; ++i) rig.tick();  // the line settles
  EXPECT_TRUE(rig.manager.operationRunning());
  rig.tick();  // settled: the first idle tick
  EXPECT_FALSE(rig.manager.operationRunning());
  for (int i = 0; i < 20; ++i) rig.tick();
  EXPECT_EQ(rig.requests.size(), 1u);
  EXPECT_FALSE(rig.view.isEnabled(PrControl::Stop));
}

TEST_F(LoadingTest, AnotherWindowsExchangeHoldsEverythingBackIncludingStop) {
  ManagerRig rig(program, Family::W);
  rig.manager.startLoadParameters();
  int other = 0;
  // The address of other serves as the owner token. While that owner holds the lock, nothing is
  // sent for 12 ticks and the pending Stop stays pending.
  program.ExchangeBusy.acquire(&other);
  rig.manager.pressStop();
  for (int i = 0; i < 12; ++i) rig.tick();
  EXPECT_TRUE(rig.requests.empty());
  EXPECT_TRUE(rig.manager.operationRunning());
  program.ExchangeBusy.release(&other);
  // The line settles for a time-out length before the operation's first request; STOP acts at
  // the first idle tick after it, before anything was sent.
  for (int i = 0; i < 5; ++i) rig.tick();
  EXPECT_TRUE(rig.manager.operationRunning());
  rig.tick();
  EXPECT_FALSE(rig.manager.operationRunning());
  EXPECT_TRUE(rig.requests.empty());
}

TEST_F(LoadingTest, ABusyPortEndsTheLoadWithItsMessage) {
  ManagerRig rig(program, Family::K);
  // With the port refusing to open, the load ends with the busy message in the sink and leaves the
  // exchange lock free.
  rig.port.refuseOpen = true;
  rig.manager.startLoadParameters();
  rig.runToEnd(20);
  EXPECT_FALSE(rig.manager.operationRunning());
  EXPECT_EQ(sink.lines,
            std::vector<std::string>{"The Com Port selected is busy, stop loading data!"});
  EXPECT_FALSE(program.ExchangeBusy.isSet());
}

TEST_F(LoadingTest, DirectionAndFrequency) {
  ManagerRig rig(program, Family::K);
  rig.drive = KDrive;
  // One two-register request at 2101 fills both lines, so the progress maximum is 1 and a single
  // memo line reports it.
  rig.manager.startLoadDirFreq();
  EXPECT_EQ(rig.view.progressMaximum, 1);
  rig.runToEnd();
  EXPECT_EQ(rig.requests, std::vector<std::string>{"010321010002"});
  EXPECT_EQ(rig.view.memo, std::vector<std::string>{"Load Dir. and Freq......Succeed"});
  EXPECT_EQ(rig.manager.list().list().texts(),
            (std::vector<std::string>{"K: Dir=FWD", "K: Freq=C06000"}));
}

TEST_F(LoadingTest, ThreeAddressesFrom2100) {
  ManagerRig rig(program, Family::K);
  rig.drive = KDrive;
  // The start 21 with three data reads 2100h to 2102h one register each. KDrive's contents there
  // are the addresses themselves, so 2100h gives C08448. The memo opens with a header line before
  // the per-address lines.
  rig.manager.DataNumber = 3;
  ASSERT_TRUE(rig.manager.startLoadAddresses("21"));
  EXPECT_EQ(rig.view.progressMaximum, 3);
  rig.runToEnd();
  EXPECT_EQ(rig.requests,
            (std::vector<std::string>{"010321000001", "010321010001", "010321020001"}));
  EXPECT_EQ(rig.manager.list().list().texts(),
            (std::vector<std::string>{"K: Ad.21-00H, C08448", "K: Ad.21-01H, C08449",
                                      "K: Ad.21-02H, C08450"}));
  EXPECT_EQ(rig.view.memo,
            (std::vector<std::string>{
                "Address content loading...", "Loading Adr. 2100......Succeed",
                "Loading Adr. 2101......Succeed", "Loading Adr. 2102......Succeed"}));
}

TEST_F(LoadingTest, TheByteFunctionReadsOneByte) {
  ManagerRig rig(program, Family::K);
  // The byte function sends function 04 for one register. The answer carries one data byte, 2Ah,
  // which is 42 and shows as C00042, while the four-digit start 0003 names the line Ad.00-03H.
  rig.manager.ByteFunction = true;
  rig.drive = [](const std::string&) { return AsciiFrame({0x01, 0x04, 0x01, 0x2A}); };
  rig.manager.startLoadAddresses("0003");
  rig.runToEnd();
  EXPECT_EQ(rig.requests, std::vector<std::string>{"010400030001"});
  EXPECT_EQ(rig.manager.list().list().texts(), std::vector<std::string>{"K: Ad.00-03H, C00042"});
}

TEST_F(LoadingTest, AStartAddressThatIsNotHexStartsNothing) {
  ManagerRig rig(program, Family::K);
  // A start that is not hex, or a data count of 0, is refused and starts nothing.
  EXPECT_FALSE(rig.manager.startLoadAddresses("2G"));
  EXPECT_FALSE(rig.manager.operationRunning());
  rig.manager.DataNumber = 0;
  EXPECT_FALSE(rig.manager.startLoadAddresses("21"));
}

TEST_F(LoadingTest, UpdateSkipsOtherFamiliesAndKeepsTicks) {
  ManagerRig rig(program, Family::W);
  // Only the two-register read at 2101 gets a direction and frequency answer. The answer 2000h
  // gives REV where KDrive's 1000h gave FWD, and 1234 becomes C01234. Every other read gets 77.
  rig.drive = [](const std::string& request) -> std::optional<Bytes> {
    if (request.substr(4, 4) == "2101") return ModbusAnswer(0x03, {0x2000, 1234});
    return ModbusAnswer(0x03, {77});
  };
  ParameterListModel& list = rig.manager.list();
  list.replaceAll({"W: Pr.01-02 [01-02H], C00005",
                   "K: Pr.00-01 [00-01H], C00001, D00420, "
                   "M00001, m00000, A00000",
                   "W: Ad.21-03H, C00000", "W: Freq=C00000", "W: Dir=FWD"});
  list.tickLine(0, true);
  list.tickLine(3, true);
  ASSERT_TRUE(rig.manager.startUpdate(false));
  EXPECT_EQ(rig.view.progressMaximum, 4);  // the K line is not W's
  rig.runToEnd();
  EXPECT_EQ(rig.requests, (std::vector<std::string>{"010301020001", "010321030001", "010321010002",
                                                    "010321010002"}));
  EXPECT_EQ(list.list().texts(),
            (std::vector<std::string>{"W: Pr.01-02 [01-02H], C00077",
                                      "K: Pr.00-01 [00-01H], C00001, D00420, M00001, m00000, "
                                      "A00000",
                                      "W: Ad.21-03H, C00077", "W: Freq=C01234", "W: Dir=REV"}));
  EXPECT_TRUE(list.list().at(0).ticked);
  EXPECT_TRUE(list.list().at(3).ticked);
  EXPECT_FALSE(list.list().at(2).ticked);
  EXPECT_EQ(rig.view.memo.front(), "Loading Pr.01-02....Succeed");
  EXPECT_EQ(rig.view.memo.at(1), "Loading Adr. 21-03......Succeed");
}

TEST_F(LoadingTest, UpdateOfTickedItemsOnly) {
  ManagerRig rig(program, Family::x);
  rig.drive = [](const std::string&) { return ModbusAnswer(0x03, {9}); };
  ParameterListModel& list = rig.manager.list();
  list.replaceAll({"x: Pr.001 [01H], C00000", "K: Dir=FWD", "x: Pr.002 [02H], C00000",
                   "x: Pr.003 [03H], C00000"});
  list.tickLine(1, true);
  list.tickLine(3, true);
  // Passing true updates only ticked lines. The ticked K direction line is not family x and is
  // skipped, so Pr.003 is the only request.
  rig.manager.startUpdate(true);
  rig.runToEnd();
  EXPECT_EQ(rig.requests, std::vector<std::string>{"010300030001"});
  EXPECT_EQ(rig.view.memo, std::vector<std::string>{"Loading Pr.003......Succeed"});
  EXPECT_EQ(list.list().at(3).text, "x: Pr.003 [03H], C00009");
}

TEST_F(LoadingTest, TheCommunicationFormatWaitsForTheOperationToEnd) {
  ManagerRig rig(program, Family::K);
  // While an operation runs, ComSet is off, and both a format change and a second start are
  // refused. After the end, the change is accepted and the family becomes W.
  rig.manager.startLoadDirFreq();
  EXPECT_FALSE(rig.view.isEnabled(PrControl::ComSet));
  EXPECT_FALSE(rig.manager.setCommunication(Family::W, ModbusMode::Ascii));
  EXPECT_FALSE(rig.manager.startLoadParameters());  // one operation at a time
  rig.manager.TimeoutInterval = 1;
  rig.runToEnd();
  EXPECT_TRUE(rig.view.isEnabled(PrControl::ComSet));
  EXPECT_TRUE(rig.manager.setCommunication(Family::W, ModbusMode::Ascii));
  EXPECT_EQ(rig.manager.familyCode(), Family::W);
}

TEST_F(LoadingTest, GroupAndNumberMaximaStayWithinTwoDigits) {
  // K totals 105 by default. Raising group 1's maximum to 20 adds 3, so its default maximum is 17,
  // which matches the 17 entries left after one time-out above. Maxima above 99 and groups K lacks
  // are refused, and W's group 11 raised to 99 adds 95. X and x share one maximum, while K,
  // counted by groups, takes no single maximum.
  LoadRanges ranges;
  EXPECT_EQ(ranges.AllGroupsCount(Family::K), 105);
  EXPECT_TRUE(ranges.setGroupMaxPr(Family::K, 1, 20));
  EXPECT_EQ(ranges.AllGroupsCount(Family::K), 108);
  EXPECT_FALSE(ranges.setGroupMaxPr(Family::K, 1, 100));
  EXPECT_FALSE(ranges.setGroupMaxPr(Family::K, 10, 5));  // K has no group 10
  EXPECT_TRUE(ranges.setGroupMaxPr(Family::W, 11, 99));
  EXPECT_EQ(ranges.AllGroupsCount(Family::W), 157 + 95);
  EXPECT_EQ(ranges.AllGroupsCount(Family::Q), 116);
  EXPECT_FALSE(ranges.setMaxPrNumber(Family::G, 100));
  EXPECT_TRUE(ranges.setMaxPrNumber(Family::x, 200));
  EXPECT_EQ(ranges.MaxPrNumber(Family::X), 200);  // X and x share one
  EXPECT_EQ(ranges.MaxPrNumber(Family::J), 9);
  EXPECT_FALSE(ranges.setMaxPrNumber(Family::K, 5));
}

}  // namespace

namespace {

// A second load of the same drive: each entry that has a line replaces it where it stands, with
// its tick; new entries are appended; lines of other families and other entries stay.
TEST_F(LoadingTest, ALoadedEntryReplacesItsLineInPlace) {
  struct Case {
    const char* name;
    std::function<bool(ParameterManager&)> start;
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"parameters",
       [](ParameterManager& m) {
         m.GroupTicked.fill(false);
         m.GroupTicked[2] = true;
         m.ranges.setGroupMaxPr(Family::K, 2, 1);
         return m.startLoadParameters();
       },
       {"W: Pr.02-00 [02-00H], C00001",
        "K: Pr.02-01 [02-01H], C00001, D00000, M00001, m00000, A00000", "K: Dir=REV"},
       {"W: Pr.02-00 [02-00H], C00001",
        "K: Pr.02-01 [02-01H], C00201, D00000, M09999, m00000, A00000", "K: Dir=REV",
        "K: Pr.02-00 [02-00H], C00200, D00000, M09999, m00000, A00000"}},
      {"direction and frequency",
       [](ParameterManager& m) { return m.startLoadDirFreq(); },
       {"K: Freq=C00100", "K: Dir=REV"},
       {"K: Freq=C06000", "K: Dir=FWD"}},
      {"addresses",
       [](ParameterManager& m) {
         m.DataNumber = 2;
         return m.startLoadAddresses("2100");
       },
       {"K: Ad.21-01H, C00000"},
       {"K: Ad.21-01H, C08449", "K: Ad.21-00H, C08448"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerRig rig(program, Family::K);
    rig.drive = KDrive;
    rig.manager.list().replaceAll(c.before);
    // The first and last lines are ticked before the load. After it, the same positions must still
    // be ticked, which shows that replaced lines keep their tick.
    rig.manager.list().tickLine(0, true);
    rig.manager.list().tickLine(c.before.size() - 1, true);
    ASSERT_TRUE(c.start(rig.manager));
    rig.runToEnd();
    EXPECT_EQ(rig.manager.list().list().texts(), c.after);
    EXPECT_EQ(rig.view.lines, c.after);
    EXPECT_TRUE(rig.manager.list().list().at(0).ticked);
    EXPECT_TRUE(rig.manager.list().list().at(c.before.size() - 1).ticked);
  }
}

}  // namespace

namespace {

// Beside the bar the figures and a time left at the design pace (one request per turn of the
// six slots); the memo's last line says how the operation ended.
TEST_F(LoadingTest, ProgressFiguresAndHowTheOperationEnded) {
  struct Case {
    const char* name;
    int language;
    int stopAt;  // 0: runs to its end
    std::string firstFigures;
    std::string figuresAt84;
    std::string end;
  };
  // W's all-groups load makes 157 requests. The first figures come after request 1, with 156 left,
  // and index 83 holds the 84th, with 73 left. Stopping when the position reaches 14 ends with a
  // stopped text, so that case skips the 84th check.
  const Case cases[] = {
      {"W, all groups", 0, 0, "1 / 157 · about 1 min 34 s left", "84 / 157 · about 44 s left",
       "157 parameters loaded in 1 min 35 s"},
      {"stopped", 0, 14, "1 / 157 · about 1 min 34 s left", "", "Stopped after 14 of 157"},
      {"Chinese", 1, 0, "1 / 157 · 約剩 1 分 34 秒", "84 / 157 · 約剩 44 秒",
       "已載入 157 個參數，費時 1 分 35 秒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program p;
    p.LanguageIndex = c.language;
    ManagerRig rig(p, Family::W);
    rig.drive = [](const std::string&) { return ModbusAnswer(0x03, {5}); };
    rig.manager.AllGroups = true;
    ASSERT_TRUE(rig.manager.startLoadParameters());
    for (int i = 0; i < 2000 && rig.manager.operationRunning(); ++i) {
      rig.tick();
      if (c.stopAt > 0 && rig.manager.progressPosition() == c.stopAt) rig.manager.pressStop();
    }
    ASSERT_FALSE(rig.view.figures.empty());
    EXPECT_EQ(rig.view.figures.front(), c.firstFigures);
    if (!c.figuresAt84.empty()) {
      EXPECT_EQ(rig.view.figures.at(83), c.figuresAt84);
    }
    // The figures are cleared when the operation ends, and exactly one end line is shown.
    EXPECT_EQ(rig.view.figures.back(), "");
    EXPECT_EQ(rig.view.ends, std::vector<std::string>{c.end});
  }
}

TEST_F(LoadingTest, TimesBelowTenSecondsCarryADecimal) {
  struct Case {
    std::int64_t ms;
    const char* english;
    const char* chinese;
  };
  // Times are rounded to a tenth below ten seconds, to whole seconds below a minute, and otherwise
  // shown in minutes and seconds, with the unit chosen after rounding. So 9949 ms shows as 9.9 s,
  // but 9950 ms rounds to 10.0 and shows as 10 s. Likewise 59500 ms rounds to 60 s and becomes 1
  // min 0 s.
  const Case cases[] = {
      {0, "0.0 s", "0.0 秒"},
      {1849, "1.8 s", "1.8 秒"},
      {9949, "9.9 s", "9.9 秒"},
      {9950, "10 s", "10 秒"},
      {59499, "59 s", "59 秒"},
      {59500, "1 min 0 s", "1 分 0 秒"},
      {94200, "1 min 34 s", "1 分 34 秒"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OperationTimeText(c.ms, 0), c.english);
    EXPECT_EQ(OperationTimeText(c.ms, 1), c.chinese);
  }
}

TEST_F(LoadingTest, UpdatesAndWritesCountWhatTheDriveTook) {
  ManagerRig rig(program, Family::W);
  rig.drive = [](const std::string& r) -> std::optional<Bytes> {
    if (r.substr(2, 2) == "03") return ModbusAnswer(0x03, {5});
    return ModbusEcho(r);
  };
  // The G line is not W's, so both the update and the write count 2 of the 3 lines.
  rig.manager.list().replaceAll(
      {"W: Pr.00-01 [00-01H], C00001", "G: Pr.01, C00001", "W: Pr.00-02 [00-02H], C00002"});
  ASSERT_TRUE(rig.manager.startUpdate(false));
  rig.runToEnd();
  ASSERT_TRUE(rig.manager.startWrite(false));
  rig.runToEnd();
  ASSERT_EQ(rig.view.ends.size(), 2u);
  // Elapsed time varies, so only the prefix is compared; rfind with position 0 returns 0 exactly
  // when the text starts with it.
  EXPECT_EQ(rig.view.ends[0].rfind("2 parameters updated in ", 0), 0u) << rig.view.ends[0];
  EXPECT_EQ(rig.view.ends[1].rfind("2 parameters written in ", 0), 0u) << rig.view.ends[1];
}

}  // namespace
