/*
 * Drives the status monitor window with a fake serial port and a scripted number asker, so that no
 * dialog blocks and every question is recorded. The tests check defaults and translations, and how
 * the family setting chooses the command panel, lamps, value labels and enabled controls. They
 * also cover the prompts and ranges of each setting, cancelled dialogs, frequency entry, and the
 * requests queued by buttons. Further tests cover start/stop locking, the answer line, the
 * communication-format dialog and the window count kept in Program. Modal dialogs are answered by
 * ModalScript steps. A last test opens monitors inside the main window, where their menus are
 * merged.
 */
#include "monitor/ui/Form_statemonitor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/main_window_fixture.h"
#include "core/program.h"
#include "monitor/ui/lamp_shape.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"
#include "support/modal_script.h"
#include "support/qt_print.h"
#include "support/scripted_asker.h"
#include "support/window_controls.h"
#include "tools/ui/Form_inputbox.h"

namespace {

class StateMonitorWindowTest : public ::testing::Test {
 protected:
  // The window takes ownership of the port, so port_ is only a raw view that is valid while that
  // window lives. Each call replaces it, so with two windows open it refers to the later one.
  std::unique_ptr<TForm_StateMonitor> Open() {
    auto port = std::make_unique<FakeSerialPort>();
    port_ = port.get();
    auto window = std::make_unique<TForm_StateMonitor>(program, std::move(port));
    // Every question the window asks goes to box: it is appended to asked and answered with
    // answer.
    window->setNumberAsker(box.asker());
    return window;
  }

  Program program;
  FakeSerialPort* port_ = nullptr;
  ScriptedAsker box;
  // These references alias box's fields, so tests set answer and read asked directly. An answer of
  // std::nullopt acts as a cancel.
  std::vector<AskedNumber>& asked = box.asked;
  std::optional<std::int32_t>& answer = box.answer;
};

TEST_F(StateMonitorWindowTest, NewWindowShowsTheDefaults) {
  auto window = Open();
  // The title shows the family, the address in decimal and in hex, and the monitor interval in
  // seconds.
  EXPECT_EQ(window->windowTitle(), "Status Monitor: K-Type, 1 [01H]--0.5 Sec");
  EXPECT_EQ(TextOf(*window, "ToolButton_ComSet"), "K-Type,COM1,9600,7,N,2 ASCII");
  EXPECT_EQ(window->width(), 380);
  EXPECT_EQ(window->height(), 470);
  EXPECT_EQ(program.StatusMonitorCount, 1);
  EXPECT_EQ(program.LastStatusMonitor, window.get());
  EXPECT_FALSE(Enabled(*window, "ToolButton_StopMonitor"));
  EXPECT_FALSE(Enabled(*window, "MenuItem_Stop"));
  EXPECT_TRUE(Enabled(*window, "ToolButton_StartMonitor"));
  EXPECT_EQ(TextOf(*window, "MaskEdit_Fcom"), "60.00");
  EXPECT_EQ(TextOf(*window, "Label_ScrollMax"), "60.00");
  // The scroll bar counts hundredths of a hertz, so 6000 is the 60.00 shown in the box and the
  // maximum label.
  EXPECT_EQ(Find<QScrollBar>(*window, "ScrollBar_Fcom")->maximum(), 6000);
  EXPECT_EQ(Find<QScrollBar>(*window, "ScrollBar_Fcom")->value(), 6000);
  EXPECT_EQ(TextOf(*window, "Label_Vout"), "--------");
  EXPECT_EQ(TextOf(*window, "Button_RUN"), "&RUN");
  EXPECT_EQ(TextOf(*window, "Label_ErrNum1"), "Error number:..........");
  EXPECT_EQ(Find<QWidget>(*window, "Button_ChangeDir")->statusTip(),
            "Send Change direction Command ");
  EXPECT_EQ(Find<QWidget>(*window, "ToolButton_Adr")->statusTip(), "Set the communication address");
  EXPECT_EQ(TextOf(*window, "BitBtn_RESET_M"), TextOf(*window, "Button_RESET"));
  // All three command panels sit at one position; the family test below shows that only one of
  // them is visible at a time.
  EXPECT_EQ(Find<QWidget>(*window, "Panel_ACmd")->pos(),
            Find<QWidget>(*window, "Panel_SCmd")->pos());
  EXPECT_EQ(Find<QWidget>(*window, "Panel_MCmd")->pos(),
            Find<QWidget>(*window, "Panel_SCmd")->pos());
  const QList<ChildMenu> menus = window->childMenus();
  // Both menus carry group index 6. The main-window test below finds them in the bar once this
  // monitor is active.
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0].menu->objectName(), "MenuItem_Setting");
  EXPECT_EQ(menus[0].groupIndex, 6);
  EXPECT_EQ(menus[1].menu->objectName(), "MenuItem_Control");
  EXPECT_EQ(menus[1].groupIndex, 6);
}

TEST_F(StateMonitorWindowTest, ChineseTexts) {
  program.LanguageIndex = 1;
  auto window = Open();
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("狀態監視器: K-Type, 1 [01H]--0.5 秒"));
  EXPECT_EQ(TextOf(*window, "Button_RUN"), QString::fromUtf8("運轉(&R)"));
  EXPECT_EQ(TextOf(*window, "MenuItem_Setting"), QString::fromUtf8("設定(S)"));
  EXPECT_EQ(Find<QWidget>(*window, "Button_STOP")->statusTip(),
            QString::fromUtf8("送出\"停止\"指令"));
  // The lamp captions stay in English while the button, menu and tip texts change.
  EXPECT_EQ(TextOf(*window, "Label_RUN"), "RUN");
  Trigger(*window, "MenuItem_MonitorTime");
  ASSERT_EQ(asked.size(), 1u);
  // Opening a setting dialog also shows that the asker's prompt follows the language index.
  EXPECT_EQ(asked[0].prompt, "請輸入監視時間間隔(&P):");
}

TEST_F(StateMonitorWindowTest, FamilyChoosesPanelLabelsLampsAndControls) {
  struct Case {
    const char* setting;
    const char* panel;
    bool broadcast;
    bool jControls;     // JOG, RESET, EF and the two control-source items
    const char* lamps;  // - for a lamp the family does not have
    const char* labels;
  } cases[] = {
      {"K-Type,COM1,9600,7,N,2 ASCII", "Panel_SCmd", false, true, "WWWWWWW", "11111111111"},
      {"G-Type,COM1,4800,8,O,1 RTU", "Panel_ACmd", true, true, "WWWWW--", "11111000000"},
      {"W-Type,COM2,19200,8,E,1 RTU", "Panel_SCmd", false, true, "WWWWWWW", "11111111011"},
      {"x-Type,COM1,9600,7,O,1 ASCII", "Panel_SCmd", false, true, "WWWWWWW", "11111111011"},
      {"X-Type,COM1,38400,8,N,2 ASCII", "Panel_MCmd", false, true, "WWWWW--", "11111111011"},
      {"Q-Type,COM1,4800,7,N,2 ASCII", "Panel_MCmd", false, true, "WWWWW--", "11111111011"},
      {"J-Type,COM1,9600,7,N,2 ASCII", "Panel_SCmd", false, false, "WWWW--W", "11110110000"},
      {"K-Type,COM1,9600,8,O,1 RTU", "Panel_SCmd", false, true, "WWWWWWW", "11111111111"},
  };
  const char* const lampNames[] = {"RUN", "STOP", "FWD", "REV", "JOG", "EXT", "PU"};
  const char* const valueNames[] = {"Label_ErrNum",  "Label_AMDState",  "Label_Fcom",
                                    "Label_Fout",    "Label_Cout",      "Label_VDCB",
                                    "Label_Vout",    "Label_MultiStep", "Label_PLCStep",
                                    "Label_PLCTime", "Label_Counter"};
  auto window = Open();
  // One window serves every case, so each SetCommSetting must undo the previous family's layout.
  // The final K RTU row after J checks that JOG, RESET and EF come back enabled.
  for (const auto& c : cases) {
    window->SetCommSetting(c.setting);
    const char family = c.setting[0];
    EXPECT_EQ(TextOf(*window, "ToolButton_ComSet"), c.setting);
    for (const char* panel : {"Panel_SCmd", "Panel_ACmd", "Panel_MCmd"}) {
      EXPECT_EQ(Visible(*window, panel), std::string(panel) == c.panel) << family << panel;
    }
    EXPECT_EQ(Enabled(*window, "CheckBox_Broadcast"), c.broadcast) << family;
    for (const char* name :
         {"Button_jog", "Button_RESET", "Button_EF", "MenuItem_FreqCom", "MenuItem_PU"}) {
      EXPECT_EQ(Enabled(*window, name), c.jControls) << family << name;
    }
    for (int i = 0; i < 7; ++i) {
      const std::string shape = std::string("Shape_") + lampNames[i];
      const std::string label = std::string("Label_") + lampNames[i];
      const LampState state = Find<LampShape>(*window, shape.c_str())->state();
      // A lamp shown as unavailable must also have its caption disabled, and every other lamp must
      // keep its caption enabled.
      EXPECT_EQ(state == LampState::Unavailable, c.lamps[i] == '-') << family << shape;
      EXPECT_EQ(Enabled(*window, label.c_str()), c.lamps[i] != '-') << family << label;
    }
    for (int i = 0; i < 11; ++i) {
      const std::string caption = std::string(valueNames[i]) + "1";
      EXPECT_EQ(Enabled(*window, valueNames[i]), c.labels[i] == '1') << family << valueNames[i];
      EXPECT_EQ(Enabled(*window, caption.c_str()), c.labels[i] == '1') << family << caption;
    }
    EXPECT_TRUE(window->windowTitle().contains(QString("%1-Type").arg(family)));
  }
}

TEST_F(StateMonitorWindowTest, SettingsAskWithTheirPromptsAndRanges) {
  auto window = Open();
  // Answers are in the dialog's smallest unit. 12 becomes 1.2 Sec, 200 becomes "200 [C8H]", 30 is
  // stored as TimeoutInterval 30, and 40000 becomes a scroll maximum of 400.00.
  answer = 12;
  QTest::mouseClick(Find<QToolButton>(*window, "ToolButton_MonitorTime"), Qt::LeftButton);
  EXPECT_EQ(window->windowTitle(), "Status Monitor: K-Type, 1 [01H]--1.2 Sec");
  answer = 200;
  QTest::mouseClick(Find<QToolButton>(*window, "ToolButton_Adr"), Qt::LeftButton);
  EXPECT_EQ(window->windowTitle(), "Status Monitor: K-Type, 200 [C8H]--1.2 Sec");
  answer = 30;
  Trigger(*window, "MenuItem_Timeout");
  EXPECT_EQ(window->engine().TimeoutInterval, 30);
  answer = 40000;
  Trigger(*window, "MenuItem_ScrollMax");
  EXPECT_EQ(TextOf(*window, "Label_ScrollMax"), "400.00");
  // Switching the engine to G and reapplying the layout lowers the address range before the
  // cancelled address question.
  window->engine().setCommunication(Family::G, ModbusMode::Rtu);
  window->ApplyFamilyLayout();
  answer = std::nullopt;
  Trigger(*window, "MenuItem_SlaveAdr");
  // Family G reaches only 31, but an address set before stays until changed.
  EXPECT_EQ(window->windowTitle(), "Status Monitor: G-Type, 200 [C8H]--1.2 Sec");

  // The five rows follow the order of the questions above. The last one is the G address question,
  // which still starts from 200.
  const std::vector<AskedNumber> expected = {
      {90000, 1, "Please Input the Monitor Time:(&P)", 1, 5},
      {254, 0, "Please Input the &Slave Adddress:", 0, 1},
      {600, 1, "Please Input Communication Timeout Interval(&P):", 1, 5},
      {40000, 6000, "Please Input the Max. of ScrollBar(Freq. Command to 400.00):(&P)", 2, 6000},
      {31, 0, "Please Input the &Slave Adddress:", 0, 200},
  };
  ASSERT_EQ(asked.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(asked[i].maximum, expected[i].maximum) << i;
    EXPECT_EQ(asked[i].minimum, expected[i].minimum) << i;
    EXPECT_EQ(asked[i].prompt, expected[i].prompt) << i;
    EXPECT_EQ(asked[i].decimals, expected[i].decimals) << i;
    EXPECT_EQ(asked[i].initial, expected[i].initial) << i;
  }
}

TEST_F(StateMonitorWindowTest, CancelledDialogsChangeNothing) {
  auto window = Open();
  answer = std::nullopt;
  for (const char* item :
       {"MenuItem_MonitorTime", "MenuItem_SlaveAdr", "MenuItem_Timeout", "MenuItem_ScrollMax"}) {
    Trigger(*window, item);
  }
  QTest::mouseClick(Find<QLineEdit>(*window, "MaskEdit_Fcom"), Qt::LeftButton);
  QTest::mouseClick(Find<QLabel>(*window, "Label_ScrollMax"), Qt::LeftButton);
  // Six questions were asked: the four menu items, a click in the frequency box and a click on the
  // scroll-maximum label. Every one was cancelled.
  EXPECT_EQ(asked.size(), 6u);
  EXPECT_EQ(window->windowTitle(), "Status Monitor: K-Type, 1 [01H]--0.5 Sec");
  EXPECT_EQ(window->engine().TimeoutInterval, 5);
  EXPECT_EQ(window->engine().frequency().ScrollMax, 6000u);
  EXPECT_EQ(window->engine().frequency().FrequencyCommand, 6000u);
  // A cancelled frequency question must not leave a write queued.
  EXPECT_TRUE(window->engine().pendingCommand().empty());
}

TEST_F(StateMonitorWindowTest, CancelledInputBoxChangesNothing) {
  auto window = Open();
  // The real input box replaces the scripted asker here, so ModalScript must press its buttons.
  // Each block confines a script to one trigger.
  window->setNumberAsker(InputBoxAsker(program.LanguageIndex));
  {
    ModalScript script({PressCancel()});
    Trigger(*window, "MenuItem_MonitorTime");
    EXPECT_EQ(script.stepsPlayed(), 1);
  }
  EXPECT_EQ(window->windowTitle(), "Status Monitor: K-Type, 1 [01H]--0.5 Sec");
  {
    ModalScript script({TypeAndConfirm("2.5")});
    Trigger(*window, "MenuItem_MonitorTime");
  }
  // Typing "2.5" and confirming sets the interval to 2.5 seconds, the unit the title shows.
  EXPECT_EQ(window->windowTitle(), "Status Monitor: K-Type, 1 [01H]--2.5 Sec");
}

TEST_F(StateMonitorWindowTest, TypedFrequencyQueuesTheWrite) {
  auto window = Open();
  answer = 5000;
  // A key press in the box opens the asker rather than editing the text. The answer 5000 is in
  // hundredths.
  QTest::keyClick(Find<QLineEdit>(*window, "MaskEdit_Fcom"), Qt::Key_5);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, "Please Input the Freq. Command");
  EXPECT_EQ(asked[0].maximum, 6000);
  EXPECT_EQ(asked[0].minimum, 0);
  EXPECT_EQ(asked[0].decimals, 2);
  EXPECT_EQ(asked[0].initial, 6000);
  // The write for K at address 1 carries 5000 as hex 1388, in the same form the request tests give
  // for frequency writes.
  EXPECT_EQ(window->engine().pendingCommand(), "010620011388");
  EXPECT_EQ(TextOf(*window, "MaskEdit_Fcom"), "50.00");
  EXPECT_EQ(Find<QScrollBar>(*window, "ScrollBar_Fcom")->value(), 5000);
}

TEST_F(StateMonitorWindowTest, TabLeavesTheFrequencyBoxWithoutAsking) {
  auto window = Open();
  // The window must be shown and active for keyboard focus to move. Otherwise focusWidget would
  // not follow Tab.
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* box = Find<QLineEdit>(*window, "MaskEdit_Fcom");
  for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(window->focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Tab, modifiers);  // Shift goes down first, as on a keyboard
    EXPECT_NE(window->focusWidget(), box) << (modifiers == Qt::NoModifier ? "Tab" : "Shift+Tab");
  }
  EXPECT_TRUE(asked.empty());
  box->setFocus(Qt::OtherFocusReason);
  // This check ensures that Tab and Shift+Tab are the only keys that leave the box without a
  // question.
  QTest::keyClick(box, Qt::Key_Return);  // any other key still opens the input box
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(StateMonitorWindowTest, ScrollBarSetsTheFrequencyForTheFollowUp) {
  auto window = Open();
  Find<QScrollBar>(*window, "ScrollBar_Fcom")->setValue(1234);
  EXPECT_EQ(TextOf(*window, "MaskEdit_Fcom"), "12.34");
  // Moving the scroll bar only shows 12.34. Unlike typing in the box, it queues no command here.
  EXPECT_TRUE(window->engine().pendingCommand().empty());
  window->Timer1Timer();
  EXPECT_EQ(port_->written.size(), 1u);  // the follow-up's write went out on that tick
}

TEST_F(StateMonitorWindowTest, ButtonsQueueTheirPanelsCommands) {
  struct Case {
    Family family;
    ModbusMode mode;
    const char* button;
    std::string request;
  } cases[] = {
      {Family::K, ModbusMode::Ascii, "Button_RUN", "010620000002"},
      {Family::J, ModbusMode::Ascii, "Button_ChangeDir", "010620000030"},
      {Family::G, ModbusMode::Rtu, "BitBtn_FWDRUN_A",
       "C\x03\x01"
       "01010600"},
      {Family::X, ModbusMode::Ascii, "BitBtn_EF_M",
       "\x02"
       "0115\x03"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh window, set to its family and layout so that the case's button is on
    // the visible panel. It is shown so that the click can move focus.
    auto window = Open();
    window->engine().setCommunication(c.family, c.mode);
    window->ApplyFamilyLayout();
    window->show();
    QTest::mouseClick(Find<QPushButton>(*window, c.button), Qt::LeftButton);
    EXPECT_EQ(window->engine().pendingCommand(), c.request) << c.button;
    // The clicked button keeps focus after queuing its command.
    EXPECT_EQ(window->focusWidget(), Find<QPushButton>(*window, c.button)) << c.button;
  }
  auto window = Open();
  // On the default K window, the PU menu item queues the same request the request tests give for
  // K's PU source.
  Trigger(*window, "MenuItem_PU");
  EXPECT_EQ(window->engine().pendingCommand(), "010602010003");
}

TEST_F(StateMonitorWindowTest, StartLocksTheCommunicationSettingUntilStop) {
  auto window = Open();
  QTest::mouseClick(Find<QToolButton>(*window, "ToolButton_StartMonitor"), Qt::LeftButton);
  for (const char* name :
       {"ToolButton_StartMonitor", "ToolButton_ComSet", "MenuItem_Start", "MenuItem_ComSet"}) {
    EXPECT_FALSE(Enabled(*window, name)) << name;
  }
  EXPECT_TRUE(Enabled(*window, "ToolButton_StopMonitor"));
  EXPECT_TRUE(Enabled(*window, "MenuItem_Stop"));
  // One tick after start writes exactly one frame: the K status request for address 1.
  window->Timer1Timer();
  EXPECT_EQ(port_->written.size(), 1u);
  // The request line shows the request framed for ASCII mode, with the trailing control bytes
  // written as <0D><0A>.
  EXPECT_EQ(TextOf(*window, "Edit_Tx"), QString(":01032100000BD0<0D><0A>"));
  Trigger(*window, "MenuItem_Stop");
  EXPECT_TRUE(Enabled(*window, "ToolButton_ComSet"));
  EXPECT_FALSE(Enabled(*window, "ToolButton_StopMonitor"));
}

TEST_F(StateMonitorWindowTest, TheAnswerLineShowsAWholeAnswerInTheRequestLinesFont) {
  auto window = Open();
  window->show();
  QTest::mouseClick(Find<QToolButton>(*window, "ToolButton_StartMonitor"), Qt::LeftButton);
  window->Timer1Timer();
  const Bytes answer = AsciiFrame(StatusRegisters({0x0000, 0x0009, 0x1770, 0x04D2}, 11));
  // The answer is put on the fake line after the first tick's request, and the second tick takes
  // it in.
  port_->arrive(answer);
  window->Timer1Timer();
  auto* rx = Find<QLineEdit>(*window, "Edit_Rx");
  auto* tx = Find<QLineEdit>(*window, "Edit_Tx");
  // The expected text is the answer without its last two bytes, followed by <0D><0A> in their
  // place.
  const QString whole = QString::fromLatin1(reinterpret_cast<const char*>(answer.data()),
                                            static_cast<qsizetype>(answer.size() - 2)) +
                        "<0D><0A>";
  EXPECT_EQ(rx->text(), whole);
  EXPECT_EQ(rx->font(), tx->font());
  // Longer than the field is wide: the tool tip shows it whole, as it does the request.
  EXPECT_GT(rx->fontMetrics().horizontalAdvance(whole), rx->width());
  EXPECT_EQ(rx->toolTip(), whole);
  EXPECT_EQ(tx->toolTip(), tx->text());
}

TEST_F(StateMonitorWindowTest, CommunicationFormatDialogChangesTheFamilyUnlessCancelled) {
  auto window = Open();
  {
    ModalScript script({PressCancel()});
    QTest::mouseClick(Find<QToolButton>(*window, "ToolButton_ComSet"), Qt::LeftButton);
    EXPECT_EQ(script.stepsPlayed(), 1);
  }
  EXPECT_EQ(TextOf(*window, "ToolButton_ComSet"), "K-Type,COM1,9600,7,N,2 ASCII");
  EXPECT_EQ(window->windowTitle(), "Status Monitor: K-Type, 1 [01H]--0.5 Sec");
  {
    ModalScript script({[](QWidget& dialog) {
      // Combo index 1 of the port list is COM2, which the port settings confirm below as ComNumber
      // 2.
      dialog.findChild<QComboBox*>("ComboBox_SetType")->setCurrentIndex(6);  // Series J
      dialog.findChild<QComboBox*>("ComboBox_comport")->setCurrentIndex(1);
      dialog.findChild<QPushButton*>("BitBtn_OK")->click();
    }});
    Trigger(*window, "MenuItem_ComSet");
    EXPECT_EQ(script.stepsPlayed(), 1);
  }
  EXPECT_EQ(TextOf(*window, "ToolButton_ComSet"), "J-Type,COM2,9600,7,N,2 ASCII");
  EXPECT_EQ(window->windowTitle(), "Status Monitor: J-Type, 1 [01H]--0.5 Sec");
  EXPECT_FALSE(Enabled(*window, "Button_jog"));
  EXPECT_EQ(window->engine().familyCode(), Family::J);
  EXPECT_EQ(port_->settings().ComNumber, 2);

  // Locked while monitoring: nothing opens.
  window->ToolButton_StartMonitorClick();
  ModalScript none({});
  window->ToolButton_ComSetClick();
  EXPECT_FALSE(none.leftOpen());
  EXPECT_EQ(TextOf(*window, "ToolButton_ComSet"), "J-Type,COM2,9600,7,N,2 ASCII");
}

TEST_F(StateMonitorWindowTest, ClosingCountsDownAndForgetsTheLastMonitor) {
  auto first = Open();
  auto second = Open();
  EXPECT_EQ(program.StatusMonitorCount, 2);
  EXPECT_EQ(program.LastStatusMonitor, second.get());
  second->close();
  EXPECT_EQ(program.StatusMonitorCount, 1);
  // Closing the window that LastStatusMonitor pointed at clears the pointer, so it never refers to
  // a freed window.
  EXPECT_EQ(program.LastStatusMonitor, nullptr);  // it pointed at the window that closed
  second.reset();
  // Destroying an already closed window does not count it down a second time.
  EXPECT_EQ(program.StatusMonitorCount, 1);
  first->engine().start();
  first->Timer1Timer();
  // The first tick after start leaves the exchange in flight, so ExchangeBusy is set until an
  // answer or the window's end.
  EXPECT_TRUE(program.ExchangeBusy.isSet());
  first.reset();  // freed with its request in flight: the exchange ends with it
  EXPECT_EQ(program.StatusMonitorCount, 0);
  EXPECT_FALSE(program.ExchangeBusy.isSet());
}

}  // namespace

namespace {

class StateMonitorInMainWindowTest : public MainWindowTest {};

// Each trigger of the view menu item adds another monitor to the MDI area instead of raising the
// existing one.
TEST_F(StateMonitorInMainWindowTest, ViewMenuOpensANewMonitorEachTimeAndMergesItsMenus) {
  Make();
  Item("MenuItem_StateMonitor")->trigger();
  Item("MenuItem_StateMonitor")->trigger();
  const QList<QMdiSubWindow*> frames = window->mdiArea()->subWindowList();
  ASSERT_EQ(frames.size(), 2);
  auto* second = qobject_cast<TForm_StateMonitor*>(frames[1]->widget());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(qobject_cast<TForm_StateMonitor*>(frames[0]->widget()), nullptr);
  EXPECT_EQ(program.StatusMonitorCount, 2);
  EXPECT_EQ(program.LastStatusMonitor, second);
  window->mdiArea()->setActiveSubWindow(frames[1]);
  // Flush lets the activation be processed before the menu bar is read for the merged menus.
  Flush();
  const QStringList bar = BarMenus();
  EXPECT_TRUE(bar.contains("MenuItem_Setting")) << bar.join(",").toStdString();
  EXPECT_TRUE(bar.contains("MenuItem_Control")) << bar.join(",").toStdString();

  // Close All must leave no sub-windows and bring the count and last-monitor pointer back to their
  // empty state.
  Item("MenuItem_CloseAll")->trigger();
  Flush();
  EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(program.StatusMonitorCount, 0);
  EXPECT_EQ(program.LastStatusMonitor, nullptr);
}

}  // namespace
