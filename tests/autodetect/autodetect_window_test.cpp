/*
 * Drives the auto-detection window through its controls and timer, with a fake serial port on the
 * line and a scripted asker answering the address prompt. Each test opens a fresh window, clicks
 * boxes and buttons by object name, and calls Timer1Timer directly, so a run moves one tick per
 * call without a real clock. The port's written list shows which probes went out. Replies are
 * injected with arrive right after the probe they answer. The memos, labels, buttons and engine
 * state are then read back to check counts, timings, results and which controls are locked.
 */
#include "autodetect/ui/Form_autodetect.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <memory>

#include "app/fake_environment_windows.h"
#include "autodetect/autodetect_texts.h"
#include "core/program.h"
#include "support/fake_fast_exchange_store.h"
#include "support/fake_serial_port.h"
#include "support/qt_print.h"
#include "support/recording_sink.h"
#include "support/scripted_asker.h"
#include "support/window_controls.h"
#include "ui/apply_texts.h"

namespace {

class AutoDetectWindowTest : public ::testing::Test {
 protected:
  // Gives the window a new fake port but keeps a raw pointer to it in port_. The window owns the
  // port, so port_ is usable only while the returned window lives, and a second Open repoints it
  // at the newer window's port.
  std::unique_ptr<TForm_AutoDetect> Open() {
    auto port = std::make_unique<FakeSerialPort>();
    port_ = port.get();
    auto window = std::make_unique<TForm_AutoDetect>(program, std::move(port));
    window->setNumberAsker(box.asker());
    return window;
  }

  Program program;
  FakeSerialPort* port_ = nullptr;
  ScriptedAsker box;
  // These references bind to members of box and rely on box being declared above them, since
  // members are initialized in declaration order.
  std::vector<AskedNumber>& asked = box.asked;
  std::optional<std::int32_t>& answer = box.answer;
};

// With nothing ticked the counts show a single probe at the defaults: family K, COM1, 4800 baud
// and address 1.
TEST_F(AutoDetectWindowTest, OpensIdleWithFamilyKOnCom1AndOneProbeToDo) {
  auto window = Open();
  EXPECT_EQ(window->size(), QSize(433, 446));
  EXPECT_EQ(window->windowTitle(), "Auto detection");
  EXPECT_TRUE(ApplyControlTexts(window.get(), AutoDetectControlTexts(), 0).isEmpty());

  auto* family = Find<QComboBox>(*window, "ComboBox_SetType");
  ASSERT_EQ(family->count(), 5);
  EXPECT_EQ(family->itemText(0), "Series K");
  EXPECT_EQ(family->itemText(4), "Series X");
  EXPECT_EQ(family->currentIndex(), 0);
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox_comport")->currentText(), "COM1");
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox_Baud")->count(), 4);
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox_Baud")->currentText(), "4800");
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox_Pro")->count(), 9);
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox_Pro")->maxVisibleItems(), 9);
  for (const char* box : {"CheckBox_Baud", "CheckBox_Pro", "CheckBox_Adr"}) {
    EXPECT_FALSE(Find<QCheckBox>(*window, box)->isChecked()) << box;
  }
  auto* address = Find<QLineEdit>(*window, "Edit_SlaveAdr");
  EXPECT_EQ(address->text(), "1");
  // The address is read-only because it changes through the number prompt, not by typing.
  EXPECT_TRUE(address->isReadOnly());
  EXPECT_TRUE(Enabled(*window, "BitBtn_Start"));
  EXPECT_FALSE(Enabled(*window, "BitBtn_Stop"));
  EXPECT_FALSE(Find<QPushButton>(*window, "BitBtn_Start")->icon().isNull());
  EXPECT_FALSE(Find<QPushButton>(*window, "BitBtn_Stop")->icon().isNull());
  EXPECT_EQ(TextOf(*window, "Label_MaxTimeNeed1"), "1");
  EXPECT_EQ(TextOf(*window, "Label_MaxTimeRest1"), "1");
  EXPECT_EQ(TextOf(*window, "Label_Percent"), "0%");
  EXPECT_FALSE(Find<QTimer>(*window, "Timer1")->isActive());
  EXPECT_EQ(Find<QPlainTextEdit>(*window, "Memo_Result")->toPlainText(), "");
  EXPECT_TRUE(Find<QPlainTextEdit>(*window, "Memo_Progress")->isReadOnly());
}

TEST_F(AutoDetectWindowTest, SpeaksChinese) {
  program.LanguageIndex = 1;
  auto window = Open();
  EXPECT_EQ(window->windowTitle(), "自動偵測");
  EXPECT_EQ(Find<QCheckBox>(*window, "CheckBox_Baud")->text(), "鮑率(&B)");
  EXPECT_EQ(Find<QPushButton>(*window, "BitBtn_Start")->text(), "開始(&S)");
  // This label is expected to keep its English text in language 1.
  EXPECT_EQ(TextOf(*window, "Label1_Type"), "Sel VFD t&ype");
  // The click goes through the scripted asker, which records the prompt so its Chinese text can be
  // checked.
  window->Edit_SlaveAdrClick();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, "請輸入通訊位址");
}

TEST_F(AutoDetectWindowTest, TickBoxesLockTheirListsAndUpdateTheCounts) {
  auto window = Open();
  Click(*window, "CheckBox_Baud");
  EXPECT_FALSE(Enabled(*window, "ComboBox_Baud"));
  // K has 4 bauds, 9 protocols and addresses 0 to 254. Baud alone gives 4, baud and protocol give
  // 4 × 9 = 36, all three give 36 × 255 = 9180, and unticking baud again leaves 9 × 255 = 2295.
  EXPECT_EQ(TextOf(*window, "Label_MaxTimeNeed1"), "4");
  Click(*window, "CheckBox_Pro");
  EXPECT_FALSE(Enabled(*window, "ComboBox_Pro"));
  EXPECT_EQ(TextOf(*window, "Label_MaxTimeNeed1"), "36");
  EXPECT_EQ(TextOf(*window, "Label_MaxTimeRest1"), "36");
  Click(*window, "CheckBox_Adr");
  EXPECT_FALSE(Enabled(*window, "Edit_SlaveAdr"));
  EXPECT_EQ(TextOf(*window, "Label_MaxTimeNeed1"), "9180");
  Click(*window, "CheckBox_Baud");
  EXPECT_TRUE(Enabled(*window, "ComboBox_Baud"));
  EXPECT_EQ(TextOf(*window, "Label_MaxTimeNeed1"), "2295");
}

TEST_F(AutoDetectWindowTest, TheAddressFieldAsksWithinTheFamilysRange) {
  auto window = Open();
  Find<QComboBox>(*window, "ComboBox_SetType")->setCurrentIndex(1);  // Series G
  // Choosing G reloads the lists, so the baud and protocol shown become G's first entries.
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox_Baud")->currentText(), "1200");
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox_Pro")->currentText(), "(0) 8,O,1 R ");
  answer = 20;
  auto* field = Find<QLineEdit>(*window, "Edit_SlaveAdr");
  // A mouse release on the field opens the prompt; the later steps call Edit_SlaveAdrClick
  // directly instead.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &release);
  ASSERT_EQ(asked.size(), 1u);
  // The prompt's range comes from the family: G allows 0 to 31.
  EXPECT_EQ(asked[0].maximum, 31);
  EXPECT_EQ(asked[0].minimum, 0);
  EXPECT_EQ(asked[0].prompt, "Please Input Slave Address:");
  EXPECT_EQ(field->text(), "20");

  // Cancelled, the field stays.
  answer = std::nullopt;
  window->Edit_SlaveAdrClick();
  EXPECT_EQ(field->text(), "20");

  // A family with a lower highest address brings the field down to it.
  Find<QComboBox>(*window, "ComboBox_SetType")->setCurrentIndex(3);  // Series Q
  // Q's highest address is 255, so 255 is accepted. Switching back to G, whose highest is 31,
  // clamps the field to 31.
  answer = 255;
  window->Edit_SlaveAdrClick();
  EXPECT_EQ(field->text(), "255");
  Find<QComboBox>(*window, "ComboBox_SetType")->setCurrentIndex(1);
  EXPECT_EQ(field->text(), "31");
}

TEST_F(AutoDetectWindowTest, StartLocksTheSettingsAndTheEndOfTheRunUnlocksThem) {
  auto window = Open();
  Click(*window, "CheckBox_Pro");
  // Only protocol is ticked, so this run makes 9 probes at address 1.
  Click(*window, "BitBtn_Start");
  EXPECT_TRUE(Find<QTimer>(*window, "Timer1")->isActive());
  for (const char* control :
       {"BitBtn_Start", "ComboBox_SetType", "ComboBox_comport", "CheckBox_Baud", "CheckBox_Pro",
        "CheckBox_Adr", "ComboBox_Baud", "ComboBox_Pro", "Edit_SlaveAdr"}) {
    EXPECT_FALSE(Enabled(*window, control)) << control;
  }
  EXPECT_TRUE(Enabled(*window, "BitBtn_Stop"));

  // The reply arrives before the first tick has sent anything, so the engine must not take it as
  // the answer to the first probe.
  port_->arrive(":010302000000\r\n");  // nothing is awaited yet: dropped
  // 9 probes at 7 ticks each (0.7 s at the 100 ms interval) take 63 calls, and one more lets the
  // engine find nothing left and end the run.
  for (int tick = 0; tick < 7 * 9 + 1; ++tick) window->Timer1Timer();
  EXPECT_EQ(port_->written.size(), 9u);
  EXPECT_FALSE(Find<QTimer>(*window, "Timer1")->isActive());
  EXPECT_EQ(TextOf(*window, "Label_Percent"), "100%");
  EXPECT_EQ(Find<QProgressBar>(*window, "ProgressBar")->value(), 9);
  // After the run: nothing left, and how long it took instead of a time still to come.
  EXPECT_EQ(TextOf(*window, "Label_MaxTimeRest1"), "0");
  EXPECT_EQ(TextOf(*window, "Label_TimeRest"), "");
  EXPECT_EQ(Lines(*window, "Memo_Result"), QStringList{"--------------Auto-detect failed!"});
  const QStringList progress = Lines(*window, "Memo_Progress");
  // The memo holds 9 probe lines, then the end marker, then the elapsed-time line: 9 × 0.7 s = 6.3
  // s.
  EXPECT_EQ(progress.size(), 11);
  EXPECT_EQ(progress.front(), "4800--(0)7,N,2 ASCII--1......");
  EXPECT_EQ(progress[9], "--------------Auto detect end");
  EXPECT_EQ(progress.back(), "Took 6.3 s · finished after 9 of 9 probes");
  EXPECT_TRUE(Enabled(*window, "BitBtn_Start"));
  EXPECT_FALSE(Enabled(*window, "BitBtn_Stop"));
  EXPECT_TRUE(Enabled(*window, "ComboBox_Baud"));
  // Ending the run unlocks the controls, but a ticked box keeps its list disabled.
  EXPECT_FALSE(Enabled(*window, "ComboBox_Pro"));  // still ticked
}

TEST_F(AutoDetectWindowTest, ResultsAreListedAndTheProgressMemoKeepsItsFirstLine) {
  auto window = Open();
  Click(*window, "CheckBox_Pro");
  Click(*window, "CheckBox_Adr");
  Click(*window, "BitBtn_Start");
  int ticks = 0;
  while (window->engine().isRunning() && ticks < 20000) {
    const std::size_t before = port_->written.size();
    window->Timer1Timer();
    ++ticks;
    // The drive at address 5 answers 7,N,2 ASCII.
    const PortSettings& line = port_->settings();
    // The test replies only when this tick sent a probe, the line is at 7 data bits with no
    // parity, and the probe is the one for address 5. This acts as a single drive on the bus.
    if (port_->written.size() > before && line.DataBits == 7 && line.Parity == ParityKind::None &&
        port_->written.back() == TextBytes(":050321020001D4\r\n")) {
      port_->arrive(":0503020000F6\r\n");
    }
  }
  // The run does not stop at the answer: all 9 × 255 = 2295 probes go out.
  EXPECT_EQ(port_->written.size(), 2295u);
  EXPECT_EQ(Lines(*window, "Memo_Result"),
            (QStringList{"--------------Auto-detect succeed", "Baudrate=4800",
                         "Protocol=(0)7,N,2 ASCII", "Slave address=5"}));
  const QStringList progress = Lines(*window, "Memo_Progress");
  ASSERT_EQ(progress.size(), 501);
  EXPECT_EQ(progress.front(), "4800--(0)7,N,2 ASCII--0......");
  EXPECT_EQ(progress[1], "4800--(7)8,E,1 RTU--12......");
  EXPECT_EQ(progress[498], "4800--(8)8,O,1 RTU--254......");
}

TEST_F(AutoDetectWindowTest, FastExchangeIsABoxUnderTheOptionsRememberedPerUser) {
  FakeFastExchangeStore store;
  auto window = Open();
  window->useFastExchangeStore(store);
  EXPECT_EQ(TextOf(*window, "CheckBox_Fast"), "Fast exchange");
  EXPECT_FALSE(Find<QCheckBox>(*window, "CheckBox_Fast")->isChecked());
  EXPECT_EQ(Find<QTimer>(*window, "Timer1")->interval(), 100);

  // Ticking writes the choice to the store and switches the engine to fast exchange.
  Click(*window, "CheckBox_Fast");
  EXPECT_TRUE(store.chosen);
  EXPECT_TRUE(window->engine().fastExchange());
  // The timer fires at arrivals and at the engine's deadlines, not every tick.
  EXPECT_TRUE(Find<QTimer>(*window, "Timer1")->isSingleShot());

  Click(*window, "BitBtn_Start");
  // The box is locked for the length of a run and unlocked by Stop.
  EXPECT_FALSE(Enabled(*window, "CheckBox_Fast"));
  Click(*window, "BitBtn_Stop");
  EXPECT_TRUE(Enabled(*window, "CheckBox_Fast"));

  // Unticking clears the store and restores the repeating 100 ms timer.
  Click(*window, "CheckBox_Fast");
  EXPECT_FALSE(store.chosen);
  EXPECT_FALSE(window->engine().fastExchange());
  EXPECT_EQ(Find<QTimer>(*window, "Timer1")->interval(), 100);
  EXPECT_FALSE(Find<QTimer>(*window, "Timer1")->isSingleShot());

  // A new window reads the stored choice, so it opens with the box ticked and its text in Chinese.
  store.chosen = true;
  program.LanguageIndex = 1;
  auto next = Open();
  next->useFastExchangeStore(store);
  EXPECT_TRUE(Find<QCheckBox>(*next, "CheckBox_Fast")->isChecked());
  EXPECT_EQ(TextOf(*next, "CheckBox_Fast"), "快速通訊(&F)");
}

TEST_F(AutoDetectWindowTest, ClosingStopsARunningDetection) {
  auto window = Open();
  Click(*window, "BitBtn_Start");
  window->Timer1Timer();
  // After the first tick a probe is in flight and the program's shared exchange flag is held.
  // Closing must stop the engine, release the flag and close the port.
  ASSERT_TRUE(program.ExchangeBusy.isSet());
  window->close();
  EXPECT_FALSE(window->engine().isRunning());
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  EXPECT_FALSE(port_->isOpen());
}

// A drive of family K that answers 7,N,2 ASCII at 4800 baud at addresses 3 and 5.
void AnswerAtAddresses3And5(FakeSerialPort& port, std::size_t before) {
  // The helper answers only when the last call wrote a new probe and the line is set to 7 data
  // bits with no parity. Otherwise a written.back() from an earlier tick would be answered again.
  if (port.written.size() == before || port.settings().DataBits != 7 ||
      port.settings().Parity != ParityKind::None) {
    return;
  }
  const std::string request(port.written.back().begin(), port.written.back().end());
  // rfind at position 0 matches only at the start, so this is a prefix test on the ASCII address
  // field.
  if (request.rfind(":03", 0) == 0) port.arrive(":0303020000F8\r\n");
  if (request.rfind(":05", 0) == 0) port.arrive(":0503020000F6\r\n");
}

TEST_F(AutoDetectWindowTest, TheExpectedDurationStandsBesideTheCountsAndCountsDown) {
  for (int language : {0, 1}) {
    program.LanguageIndex = language;
    auto window = Open();
    // One probe at 0.7 s rounds up to the one-second minimum.
    EXPECT_EQ(TextOf(*window, "Label_TimeNeed"), language == 0 ? "about 1 s" : "約 1 秒");
    Click(*window, "CheckBox_Baud");
    Click(*window, "CheckBox_Pro");
    Click(*window, "CheckBox_Adr");
    // 9180 × 0.7 s = 6426 s, shown as about 1 h 47 min.
    EXPECT_EQ(TextOf(*window, "Label_MaxTimeNeed1"), "9180");
    EXPECT_EQ(TextOf(*window, "Label_TimeNeed"),
              language == 0 ? "about 1 h 47 min" : "約 1 小時 47 分");
    // Before a start, the time left equals the whole expected time.
    EXPECT_EQ(TextOf(*window, "Label_TimeRest"), TextOf(*window, "Label_TimeNeed"));
    // Beside its count, on its row.
    EXPECT_GT(Find<QLabel>(*window, "Label_TimeNeed")->x(),
              Find<QLabel>(*window, "Label_MaxTimeNeed1")->x());
    EXPECT_EQ(Find<QLabel>(*window, "Label_TimeNeed")->y(),
              Find<QLabel>(*window, "Label_MaxTimeNeed1")->y());

    Click(*window, "CheckBox_Adr");  // 36 probes of 0.7 s
    Click(*window, "BitBtn_Start");
    // 141 calls cover 20 probes at 7 ticks each, and the extra call sends the 21st.
    for (int tick = 0; tick < 7 * 20 + 1; ++tick) window->Timer1Timer();
    // The 21st probe is out: it and 15 more are left.
    EXPECT_EQ(TextOf(*window, "Label_MaxTimeRest1"), "15");
    // The 21st probe and the 15 after it take 16 × 0.7 s = 11.2 s, shown as about 11 s. The total
    // is 36 × 0.7 s = 25.2 s.
    EXPECT_EQ(TextOf(*window, "Label_TimeRest"), language == 0 ? "about 11 s" : "約 11 秒");
    EXPECT_EQ(TextOf(*window, "Label_TimeNeed"), language == 0 ? "about 25 s" : "約 25 秒");
  }
}

TEST_F(AutoDetectWindowTest, StopAtTheFirstAnswerIsABoxLockedWhileRunning) {
  for (int language : {0, 1}) {
    program.LanguageIndex = language;
    auto window = Open();
    EXPECT_EQ(TextOf(*window, "CheckBox_First"),
              language == 0 ? "Stop at the first answer" : "找到後即停止");
    Click(*window, "CheckBox_First");
    EXPECT_TRUE(window->engine().stopAtFirst());
    Click(*window, "CheckBox_Adr");
    Click(*window, "BitBtn_Start");
    EXPECT_FALSE(Enabled(*window, "CheckBox_First"));
    for (int tick = 0; tick < 2000 && window->engine().isRunning(); ++tick) {
      const std::size_t before = port_->written.size();
      window->Timer1Timer();
      AnswerAtAddresses3And5(*port_, before);
    }
    // Address 3 answers first, so the run ends after probing 0, 1, 2 and 3, and address 5 is never
    // reached.
    EXPECT_EQ(port_->written.size(), 4u);  // addresses 0 to 3
    // The one result fills four lines: the success line, the baud, the protocol and the address.
    EXPECT_EQ(Lines(*window, "Memo_Result").size(), 4);
    EXPECT_EQ(Lines(*window, "Memo_Progress").back(),
              language == 0 ? "Took 2.2 s · stopped at the first answer after 4 of 255 probes"
                            : "耗時 2.2 秒 · 找到後即停止：255 次中已偵測 4 次");
    EXPECT_TRUE(Enabled(*window, "CheckBox_First"));
  }
}

TEST_F(AutoDetectWindowTest, UseThisSettingAsksWhereTheSelectedResultGoes) {
  RecordingSink sink;
  program.setMessageSink(&sink);
  FakeMonitorSettings monitor;
  FakeMonitorSettings manager;  // stands for a parameter manager: only its settings matter here
  std::vector<TForm_AutoDetect::SettingTargetWindow> targets;  // none open at first
  auto window = Open();
  // Targets are fetched through this callback on every click, so reassigning the vector later
  // changes what is offered.
  window->setSettingTargets([&targets] { return targets; });
  QStringList offered;
  int offeredFirst = -1;
  int answer = 0;
  window->setTargetChooser(
      [&](QWidget*, const QString& prompt, const QStringList& entries, int current) {
        EXPECT_EQ(prompt, "Use this setting in:");
        offered = entries;
        offeredFirst = current;
        return answer;
      });
  EXPECT_EQ(TextOf(*window, "BitBtn_Use"), "Use this setting");
  EXPECT_FALSE(Enabled(*window, "BitBtn_Use"));

  Click(*window, "CheckBox_Adr");
  Click(*window, "BitBtn_Start");
  for (int tick = 0; tick < 5000 && window->engine().isRunning(); ++tick) {
    const std::size_t before = port_->written.size();
    window->Timer1Timer();
    AnswerAtAddresses3And5(*port_, before);
  }
  // Addresses 3 and 5 both answer, so the run gives two results.
  ASSERT_EQ(window->engine().resultCount(), 2);
  // The first result is selected as it comes.
  EXPECT_EQ(window->selectedResult(), 0);
  EXPECT_TRUE(Enabled(*window, "BitBtn_Use"));

  // No status monitor or parameter manager: the message window says so.
  Click(*window, "BitBtn_Use");
  // With no target windows, the click only reports through the message sink.
  EXPECT_EQ(sink.lines,
            std::vector<std::string>{
                "Use this setting: open a status monitor or a parameter manager first."});

  using Kind = SettingTarget::Kind;
  // An entry with an empty name and a factory that returns null is offered as a new window. A
  // family, when given, is added to the entry's name.
  targets = {
      {{Kind::StatusMonitor, "Status Monitor-1", std::nullopt, false}, [&] { return &monitor; }},
      {{Kind::ParameterManager, "Parameter Manager-w.kda", Family::W, true},
       [&] { return &manager; }},
      {{Kind::StatusMonitor, "", std::nullopt, false}, [] { return nullptr; }},
      {{Kind::ParameterManager, "", std::nullopt, false}, [] { return nullptr; }},
  };
  // Cancelled: nothing changes.
  answer = -1;
  Click(*window, "BitBtn_Use");
  EXPECT_EQ(offered,
            (QStringList{"Status Monitor-1", "Parameter Manager-w.kda (its list holds family W)",
                         "a new status monitor", "a new parameter manager"}));
  EXPECT_EQ(offeredFirst, 1);  // the window used last
  EXPECT_EQ(monitor.address, 1);
  EXPECT_EQ(manager.address, 1);
  answer = 0;
  Click(*window, "BitBtn_Use");
  // The first result (address 3) goes to the monitor as family, port, baud and framing, plus the
  // address; the manager is untouched.
  EXPECT_EQ(monitor.comm, "K-Type,COM1,4800,7,N,2 ASCII");
  EXPECT_EQ(monitor.address, 3);
  EXPECT_EQ(manager.address, 1);

  // A click in the second block selects it.
  auto* memo = Find<QPlainTextEdit>(*window, "Memo_Result");
  // Each result takes four lines, so block 6 lies in the second result (blocks 4 to 7), and that
  // result's four lines are highlighted.
  memo->setTextCursor(QTextCursor(memo->document()->findBlockByNumber(6)));
  EXPECT_EQ(window->selectedResult(), 1);
  EXPECT_EQ(memo->extraSelections().size(), 4);
  monitor.locked = true;  // monitoring: it keeps its own
  // A locked target refuses the setting and keeps address 3.
  Click(*window, "BitBtn_Use");
  EXPECT_EQ(monitor.address, 3);
  EXPECT_EQ(sink.lines.back(),
            "Use this setting: the window is communicating; stop it first, then use the setting "
            "again.");
  monitor.locked = false;
  Click(*window, "BitBtn_Use");
  EXPECT_EQ(monitor.address, 5);

  // A new run starts with nothing selected.
  Click(*window, "BitBtn_Start");
  EXPECT_EQ(window->selectedResult(), -1);
  EXPECT_FALSE(Enabled(*window, "BitBtn_Use"));
  EXPECT_TRUE(memo->extraSelections().isEmpty());
  Click(*window, "BitBtn_Stop");
}

}  // namespace
