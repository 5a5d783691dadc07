/*
 * Checks the parameter manager window as created and how its controls change the engine: family
 * layouts, group boxes and group maximums, input-box fields, operation locking, fast exchange,
 * closing during an exchange, and texts in both languages. Each test opens a window through the
 * fixture, on a fake port with the scripted number asker. Modal dialogs are answered by
 * ModalScript steps such as PickFamily or TypeAndConfirm. The per-family layout is table-driven
 * through FamilyLayoutCase.
 */
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "params/ui/prmanager_texts.h"
#include "prmanager_window_fixture.h"
#include "support/fake_fast_exchange_store.h"
#include "support/modal_script.h"
#include "tools/ui/Form_inputbox.h"
#include "ui/apply_texts.h"

namespace {

QString GroupBox(int group) { return QString("CheckBox_G%1").arg(group); }
QString GroupItem(int group) { return QString("MenuItem_MaxGPrNo%1").arg(group); }

// Picks a family (by its place in the dialog's list) in the communication format dialog and
// confirms.
ModalScript::Step PickFamily(int familyIndex) {
  // The returned step runs against the dialog while it is shown modally: it selects the family by
  // list index, then confirms with OK.
  return [familyIndex](QWidget& dialog) {
    dialog.findChild<QComboBox*>("ComboBox_SetType")->setCurrentIndex(familyIndex);
    dialog.findChild<QPushButton*>("BitBtn_OK")->click();
  };
}

TEST_F(PrManagerWindowTest, OpensForFamilyKAsCreated) {
  auto window = Open();
  EXPECT_EQ(window->size(), QSize(751, 473));
  EXPECT_EQ(window->windowTitle(), "Parameter Manager-");
  EXPECT_EQ(program.LastParameterManager, window.get());
  EXPECT_EQ(TextOf(*window, "ToolButton_SlaveAdr"), "1 [01H]");
  EXPECT_EQ(TextOf(*window, "ToolButton_ComSet"), "K-Type,COM1,9600,7,N,2 ASCII");
  // Numbers appear as the decimal value followed by four hex digits in brackets.
  EXPECT_EQ(TextOf(*window, "Edit_WriteData"), "0 [0000H]");
  EXPECT_EQ(TextOf(*window, "MaskEdit_WriteAdr"), "0003H");
  // The start address mask has two unfilled digits after "21".
  EXPECT_EQ(TextOf(*window, "MaskEdit_StartAdr"), "21__H");
  EXPECT_EQ(TextOf(*window, "Edit_No"), "1");
  for (const char* label : {"Label_PrNo1", "Label_PrDef1", "Label_PrMax1", "Label_PrMin1"}) {
    EXPECT_EQ(TextOf(*window, label), "____") << label;
  }
  EXPECT_EQ(TextOf(*window, "Edit_PrCon"), "");

  // For K, groups 0 to 9 are enabled and 10 and 11 are not. Every group except 9 starts ticked,
  // which matches GroupTicked below.
  for (int group = 0; group < 12; ++group) {
    EXPECT_EQ(Enabled(*window, GroupBox(group)), group <= 9) << group;
    EXPECT_EQ(Checked(*window, GroupBox(group)), group != 9) << group;
  }
  EXPECT_FALSE(Checked(*window, "CheckBox_AG"));
  EXPECT_TRUE(Visible(*window, "CheckBox_Byte"));
  EXPECT_FALSE(Enabled(*window, "MenuItem_MaxPrNo"));
  EXPECT_TRUE(Enabled(*window, "MenuItem_MaxGPrNo"));
  for (int group = 0; group < 12; ++group) {
    EXPECT_EQ(Enabled(*window, GroupItem(group)), group <= 9) << group;
  }

  ParameterManager& engine = window->engine();
  EXPECT_EQ(engine.SlaveAddress, 1u);
  EXPECT_EQ(engine.TimeoutInterval, 5);
  EXPECT_EQ(engine.GroupTicked, (std::array<bool, 12>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}));
  EXPECT_FALSE(engine.AllGroups);
  // With the default group maximums, K's total across all groups is 105.
  EXPECT_EQ(engine.ranges.AllGroupsCount(Family::K), 105);
  EXPECT_EQ(engine.familyCode(), Family::K);
  EXPECT_EQ(engine.commMode(), ModbusMode::Ascii);

  // Nothing to save, close, write or update; no operation runs. The arbitrary command can be sent.
  for (const char* off : {"MenuItem_Save", "ToolButton_Save", "MenuItem_SaveAs", "MenuItem_Close",
                          "MenuItem_WritePr", "MenuItem_WriteCPr", "MenuItem_UpdateAll",
                          "MenuItem_UpdateCheck", "Button_Del", "Panel_Label", "BitBtn_Stop"}) {
    EXPECT_FALSE(Enabled(*window, off)) << off;
  }
  for (const char* on : {"MenuItem_Open", "ToolButton_Open", "MenuItem_LoadPr", "MenuItem_LoadDF",
                         "MenuItem_LoadARBI", "MenuItem_WriteArbCom", "MenuItem_File",
                         "MenuItem_Load", "MenuItem_Write", "MenuItem_Setting", "ToolBar1"}) {
    EXPECT_TRUE(Enabled(*window, on)) << on;
  }
}

// A click near the right end puts the caret at 2, just after the typed "21", rather than at the
// mask's end. "0c" then fills the two blanks and shows in upper case as 210CH.
TEST_F(PrManagerWindowTest, AClickRightOfTheTypedAddressPutsTheCaretAfterIt) {
  auto window = Open();
  window->show();
  auto* field = Find<QLineEdit>(*window, "MaskEdit_StartAdr");  // 21__H
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
  EXPECT_EQ(field->cursorPosition(), 2);
  QTest::keyClicks(field, "0c");
  EXPECT_EQ(TextOf(*window, "MaskEdit_StartAdr"), "210CH");
}

TEST_F(PrManagerWindowTest, FamilyXThroughTheDialogSwitchesTheLayout) {
  auto window = Open();
  {
    // Index 4 in the dialog's family list is X. The scope ends the script before the layout is
    // checked.
    ModalScript script({PickFamily(4)});  // Series X
    Trigger(*window, "MenuItem_ComSet");
    // One step played shows that the dialog appeared exactly once.
    EXPECT_EQ(script.stepsPlayed(), 1);
  }
  EXPECT_EQ(TextOf(*window, "ToolButton_ComSet"), "X-Type,COM1,9600,7,N,2 ASCII");
  for (int group = 0; group < 12; ++group) EXPECT_FALSE(Enabled(*window, GroupBox(group)));
  EXPECT_FALSE(Enabled(*window, "CheckBox_AG"));
  EXPECT_FALSE(Enabled(*window, "Label1"));
  EXPECT_FALSE(Visible(*window, "CheckBox_Byte"));
  for (const char* off : {"Label_AAdr", "MaskEdit_StartAdr", "Label_ANum", "Edit_No",
                          "MenuItem_LoadDF", "MenuItem_LoadARBI", "MenuItem_MaxGPrNo"}) {
    EXPECT_FALSE(Enabled(*window, off)) << off;
  }
  // X's write address field takes two hex digits.
  EXPECT_EQ(TextOf(*window, "MaskEdit_WriteAdr"), "00H");
  EXPECT_TRUE(Enabled(*window, "MenuItem_MaxPrNo"));
  EXPECT_EQ(window->engine().familyCode(), Family::X);
  EXPECT_EQ(window->engine().ranges.MaxPrNumber(Family::X), 112);
}

// Choosing X and then Cancel leaves the K layout and setting untouched.
TEST_F(PrManagerWindowTest, CancelledDialogChangesNothing) {
  auto window = Open();
  {
    ModalScript script({[](QWidget& dialog) {
      dialog.findChild<QComboBox*>("ComboBox_SetType")->setCurrentIndex(4);
      dialog.findChild<QPushButton*>("BitBtn_Cancel")->click();
    }});
    window->MenuItem_ComSetClick();
  }
  EXPECT_EQ(TextOf(*window, "ToolButton_ComSet"), "K-Type,COM1,9600,7,N,2 ASCII");
  EXPECT_TRUE(Visible(*window, "CheckBox_Byte"));
  EXPECT_EQ(TextOf(*window, "MaskEdit_WriteAdr"), "0003H");
}

// What each family offers: group boxes (and groups 10 and 11), address loads, the byte box, the
// Write Address field and which maximum the Setting menu edits.
struct FamilyLayoutCase {
  const char* name;
  const char* setting;
  bool groups;
  bool groups10And11;
  bool addressLoads;
  bool byteBox;
  const char* writeAdr;
};

// Makes gtest print a case as its setting string.
void PrintTo(const FamilyLayoutCase& c, std::ostream* out) { *out << c.setting; }

class FamilyLayoutTest : public PrManagerWindowTest,
                         public ::testing::WithParamInterface<FamilyLayoutCase> {};

TEST_P(FamilyLayoutTest, ControlsFollowTheFamily) {
  const FamilyLayoutCase& c = GetParam();
  auto window = Open();
  window->SetCommSetting(c.setting);
  EXPECT_EQ(Enabled(*window, "CheckBox_AG"), c.groups);
  for (int group = 0; group < 12; ++group) {
    // W and Q enable groups 10 and 11 as well, and families without groups enable none.
    EXPECT_EQ(Enabled(*window, GroupBox(group)), c.groups && (group < 10 || c.groups10And11))
        << group;
  }
  EXPECT_EQ(Enabled(*window, "MenuItem_MaxGPrNo"), c.groups);
  EXPECT_EQ(Enabled(*window, "MenuItem_MaxGPrNo10"), c.groups10And11);
  EXPECT_EQ(Enabled(*window, "MenuItem_MaxPrNo"), !c.groups);
  for (const char* name :
       {"MenuItem_LoadDF", "MenuItem_LoadARBI", "MaskEdit_StartAdr", "Edit_No"}) {
    EXPECT_EQ(Enabled(*window, name), c.addressLoads) << name;
  }
  EXPECT_EQ(Visible(*window, "CheckBox_Byte"), c.byteBox);
  EXPECT_EQ(TextOf(*window, "MaskEdit_WriteAdr"), c.writeAdr);
}

INSTANTIATE_TEST_SUITE_P(
    Families, FamilyLayoutTest,
    ::testing::Values(
        FamilyLayoutCase{"K", "K-Type,COM1,9600,7,N,2 ASCII", true, false, true, true, "0003H"},
        FamilyLayoutCase{"W", "W-Type,COM1,9600,7,N,2 ASCII", true, true, true, false, "0003H"},
        FamilyLayoutCase{"Q", "Q-Type,COM1,9600,7,N,2 ASCII", true, true, false, false, "0003H"},
        FamilyLayoutCase{"G", "G-Type,COM1,4800,8,O,1 RTU", false, false, false, false, "00"},
        FamilyLayoutCase{"X", "X-Type,COM1,9600,7,E,1 ASCII", false, false, false, false, "00H"},
        FamilyLayoutCase{"x", "x-Type,COM1,9600,7,N,2 ASCII", false, false, true, false, "0003H"},
        FamilyLayoutCase{"J", "J-Type,COM1,9600,7,N,2 ASCII", false, false, true, false, "0003H"}),
    [](const auto& info) {
      // Test names cannot tell X from x.
      return std::string(info.param.name) + (info.param.name[0] == 'x' ? "_modbus" : "");
    });

// Ticking All Groups disables every group box. Unticking enables only the family's own groups: 0
// to 9 for K and 0 to 11 for W.
TEST_F(PrManagerWindowTest, AllGroupsBoxLocksTheGroupBoxes) {
  auto window = Open();
  auto* all = Find<QAbstractButton>(*window, "CheckBox_AG");
  QTest::mouseClick(all, Qt::LeftButton);
  EXPECT_TRUE(window->engine().AllGroups);
  for (int group = 0; group < 12; ++group) EXPECT_FALSE(Enabled(*window, GroupBox(group)));
  QTest::mouseClick(all, Qt::LeftButton);
  EXPECT_FALSE(window->engine().AllGroups);
  for (int group = 0; group < 12; ++group) {
    EXPECT_EQ(Enabled(*window, GroupBox(group)), group < 10) << "K " << group;
  }

  window->SetCommSetting("W-Type,COM1,9600,7,N,2 ASCII");
  QTest::mouseClick(all, Qt::LeftButton);
  for (int group = 0; group < 12; ++group) EXPECT_FALSE(Enabled(*window, GroupBox(group)));
  QTest::mouseClick(all, Qt::LeftButton);
  for (int group = 0; group < 12; ++group) EXPECT_TRUE(Enabled(*window, GroupBox(group))) << group;
}

// Each click toggles: group 9 goes from off to on and group 3 from on to off. The Tag property
// holds the box's group index.
TEST_F(PrManagerWindowTest, GroupBoxesSetTheirGroup) {
  auto window = Open();
  QTest::mouseClick(Find<QAbstractButton>(*window, GroupBox(9)), Qt::LeftButton);
  QTest::mouseClick(Find<QAbstractButton>(*window, GroupBox(3)), Qt::LeftButton);
  EXPECT_TRUE(window->engine().GroupTicked[9]);
  EXPECT_FALSE(window->engine().GroupTicked[3]);
  EXPECT_EQ(Find<QWidget>(*window, GroupBox(3))->property("Tag").toInt(), 3);
}

// Raising group 1 from 17 to 20 raises K's total by 3, from 105 to 108. A cancelled ask (nullopt)
// keeps 108.
TEST_F(PrManagerWindowTest, GroupMaximumRaisesTheCountOfAllGroups) {
  auto window = Open();
  answer = 20;
  Trigger(*window, GroupItem(1));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, "Max. Pr number of group &1");
  EXPECT_EQ(asked[0].initial, 17);
  EXPECT_EQ(asked[0].minimum, 0);
  EXPECT_EQ(asked[0].maximum, 99);  // two-digit index fields
  const LoadRanges& ranges = window->engine().ranges;
  EXPECT_EQ(ranges.AllGroupsCount(Family::K), 108);
  EXPECT_EQ(ranges.GroupMaxPr(Family::K, 1), 20);
  EXPECT_EQ(ranges.AllGroupsCount(Family::W), 157);  // each family keeps its own table

  answer = std::nullopt;
  Trigger(*window, GroupItem(1));
  EXPECT_EQ(ranges.AllGroupsCount(Family::K), 108);
}

// Language 1 gives the Chinese prompt. X starts at 112, and setting 50 changes x too, while J
// keeps 9.
TEST_F(PrManagerWindowTest, MaximumParameterNumberIsKeptPerFamily) {
  auto window = Open(1);
  window->SetCommSetting("X-Type,COM1,9600,7,E,1 ASCII");
  answer = 50;
  Trigger(*window, "MenuItem_MaxPrNo");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, "最大參數號碼(&P)");
  EXPECT_EQ(asked[0].initial, 112);
  EXPECT_EQ(asked[0].maximum, 255);
  const LoadRanges& ranges = window->engine().ranges;
  EXPECT_EQ(ranges.MaxPrNumber(Family::X), 50);
  EXPECT_EQ(ranges.MaxPrNumber(Family::x), 50);  // X and x share one maximum
  EXPECT_EQ(ranges.MaxPrNumber(Family::J), 9);
  window->SetCommSetting("G-Type,COM1,4800,8,O,1 RTU");
  answer = std::nullopt;
  Trigger(*window, "MenuItem_MaxPrNo");
  EXPECT_EQ(asked[1].maximum, 99);  // two digits in G's lines and requests
}

// 18 shows as "18 [12H]", since 18 is 0x12. The timeout is kept in tenths of a second, so 15 is
// 1.5 s and the range 1 to 600 is 0.1 to 60.0 s. Cancelled asks keep both values.
TEST_F(PrManagerWindowTest, SlaveAddressAndTimeoutThroughTheInputBox) {
  auto window = Open();
  answer = 18;
  QTest::mouseClick(Find<QAbstractButton>(*window, "ToolButton_SlaveAdr"), Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, "Please Input the Slave Adddress:");
  EXPECT_EQ(asked[0].maximum, 255);
  EXPECT_EQ(asked[0].minimum, 0);
  EXPECT_EQ(asked[0].initial, 1);
  EXPECT_EQ(TextOf(*window, "ToolButton_SlaveAdr"), "18 [12H]");

  answer = 15;  // 1.5 seconds
  Trigger(*window, "MenuItem_Timeout");
  EXPECT_EQ(asked[1].prompt, "Please Input Communication Timeout Interval(&P):");
  EXPECT_EQ(asked[1].decimals, 1);
  EXPECT_EQ(asked[1].maximum, 600);
  EXPECT_EQ(asked[1].minimum, 1);
  EXPECT_EQ(asked[1].initial, 5);
  EXPECT_EQ(window->engine().TimeoutInterval, 15);

  answer = std::nullopt;
  Trigger(*window, "MenuItem_SlaveAdr");
  Trigger(*window, "MenuItem_Timeout");
  EXPECT_EQ(window->engine().SlaveAddress, 18u);
  EXPECT_EQ(window->engine().TimeoutInterval, 15);
}

// With the real input box, typing "1.5" is stored as 15 tenths.
TEST_F(PrManagerWindowTest, TimeoutThroughTheRealInputBox) {
  auto window = Open();
  window->setNumberAsker(InputBoxAsker(0));
  ModalScript script({TypeAndConfirm("1.5")});
  window->MenuItem_TimeoutClick();
  EXPECT_EQ(script.stepsPlayed(), 1);
  EXPECT_EQ(window->engine().TimeoutInterval, 15);
}

// Clicking or typing in these fields opens the asker instead of editing them. 6000 shows as 1770H,
// the typed 5 is not taken and the answer 3 is, and Tab opens no asker.
TEST_F(PrManagerWindowTest, FieldsThatAskInsteadOfTaking) {
  auto window = Open();
  answer = 6000;
  QTest::mouseClick(Find<QWidget>(*window, "Edit_WriteData"), Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, "Please Input Data content:");
  EXPECT_EQ(TextOf(*window, "Edit_WriteData"), "6000 [1770H]");

  answer = 3;
  QTest::keyClick(Find<QWidget>(*window, "Edit_No"), Qt::Key_5);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].prompt, "Please Input the data number to be read:");
  EXPECT_EQ(asked[1].maximum, 256);
  EXPECT_EQ(asked[1].minimum, 1);
  EXPECT_EQ(TextOf(*window, "Edit_No"), "3");

  // Tab leaves the field as everywhere.
  QTest::keyClick(Find<QWidget>(*window, "Edit_No"), Qt::Key_Tab);
  EXPECT_EQ(asked.size(), 2u);
}

// Loading starts an operation that disables file, load, write, toolbar and format controls, while
// Stop and the Setting menu stay enabled.
TEST_F(PrManagerWindowTest, OperationLocksFileLoadWriteToolBarAndFormatButNotSetting) {
  auto window = Open();
  Trigger(*window, "MenuItem_LoadPr");
  for (const char* off : {"MenuItem_File", "MenuItem_Load", "MenuItem_Write", "ToolBar1",
                          "ToolButton_Open", "MenuItem_ComSet", "ToolButton_ComSet", "Panel2"}) {
    EXPECT_FALSE(Enabled(*window, off)) << off;
  }
  EXPECT_TRUE(Enabled(*window, "BitBtn_Stop"));
  EXPECT_TRUE(Enabled(*window, "MenuItem_Setting"));
  EXPECT_TRUE(Enabled(*window, "MenuItem_SlaveAdr"));
  EXPECT_EQ(Find<QProgressBar>(*window, "ProgressBar")->maximum(), 100);  // groups 0 to 8 of K

  QTest::mouseClick(Find<QAbstractButton>(*window, "BitBtn_Stop"), Qt::LeftButton);
  window->Timer1Timer();  // the request in flight times out first
  // At most eight more ticks are allowed for the stopped operation to wind down.
  for (int tick = 0; tick < 8 && window->engine().operationRunning(); ++tick) window->Timer1Timer();
  EXPECT_FALSE(window->engine().operationRunning());
  for (const char* on : {"MenuItem_File", "MenuItem_Load", "MenuItem_Write", "ToolBar1",
                         "ToolButton_Open", "MenuItem_ComSet", "ToolButton_ComSet", "Panel2"}) {
    EXPECT_TRUE(Enabled(*window, on)) << on;
  }
  EXPECT_FALSE(Enabled(*window, "BitBtn_Stop"));
}

// The fake store keeps the choice, and a window reads it when useFastExchangeStore is called.
TEST_F(PrManagerWindowTest, FastExchangeIsAChoiceOfTheSettingMenuRememberedPerUser) {
  FakeFastExchangeStore store;
  auto window = Open();
  window->useFastExchangeStore(store);
  auto* timer = window->findChild<QTimer*>("Timer1");
  EXPECT_FALSE(Checked(*window, "MenuItem_Fast"));
  EXPECT_FALSE(window->engine().fastExchange());
  // Without fast exchange, the timer repeats every 100 ms.
  EXPECT_EQ(timer->interval(), 100);

  Trigger(*window, "MenuItem_Fast");
  EXPECT_TRUE(Checked(*window, "MenuItem_Fast"));
  EXPECT_TRUE(window->engine().fastExchange());
  EXPECT_TRUE(store.chosen);
  // The timer fires at arrivals and at the engine's deadlines, not every tick.
  EXPECT_TRUE(timer->isSingleShot());

  // Not while an operation runs: the pacing of a running load does not change under it.
  Trigger(*window, "MenuItem_LoadPr");
  EXPECT_FALSE(Enabled(*window, "MenuItem_Fast"));
  // Ending the operation directly enables the Fast choice again.
  window->engine().finishOperation();
  EXPECT_TRUE(Enabled(*window, "MenuItem_Fast"));

  Trigger(*window, "MenuItem_Fast");
  EXPECT_FALSE(window->engine().fastExchange());
  EXPECT_FALSE(store.chosen);
  // Turning fast exchange off returns the timer to a repeating 100 ms tick.
  EXPECT_EQ(timer->interval(), 100);
  EXPECT_FALSE(timer->isSingleShot());

  // A new window takes the user's choice.
  store.chosen = true;
  auto next = Open();
  next->useFastExchangeStore(store);
  EXPECT_TRUE(Checked(*next, "MenuItem_Fast"));
  EXPECT_TRUE(next->engine().fastExchange());
}

// The first request is written within six ticks and sets ExchangeBusy. Closing then clears it,
// closes the port, stops the operation and clears the program's reference.
TEST_F(PrManagerWindowTest, ClosingWhileAnAnswerIsAwaitedLetsGoOfTheLine) {
  auto window = Open();
  Trigger(*window, "MenuItem_LoadPr");
  for (int tick = 0; tick < 6 && port_->written.empty(); ++tick) window->Timer1Timer();
  ASSERT_EQ(port_->written.size(), 1u);
  ASSERT_TRUE(program.ExchangeBusy.isSet());
  window->close();
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  EXPECT_FALSE(port_->isOpen());
  EXPECT_FALSE(window->engine().operationRunning());
  EXPECT_EQ(program.LastParameterManager, nullptr);
}

// ApplyControlTexts returns the texts whose control was not found, so an empty list means every
// text has a control.
TEST_F(PrManagerWindowTest, EveryTextFindsItsControlInBothLanguages) {
  for (int language : {0, 1}) {
    auto window = Open(language);
    EXPECT_EQ(ApplyControlTexts(window.get(), PrManagerControlTexts(), language), QStringList());
  }
}

// Captions follow language 1, while some tooltips and status tips stay English, as the checks on
// Button_Del and Edit_PrCon show.
TEST_F(PrManagerWindowTest, ChineseCaptionsAndTheHintsThatStayEnglish) {
  auto window = Open(1);
  EXPECT_EQ(window->windowTitle(), "參數總管-");
  EXPECT_EQ(TextOf(*window, "MenuItem_LoadARBI"), "從交流馬達驅動器載入任意位址之內容(A)");
  EXPECT_EQ(TextOf(*window, "BitBtn_Stop"), "停止(&J)");
  EXPECT_EQ(TextOf(*window, "CheckBox_Byte"), "Byte(04)(&Z)");
  EXPECT_EQ(TextOf(*window, "CheckBox_G10"), "參數群 10 (&A)");
  EXPECT_EQ(TextOf(*window, "MenuItem_Fast"), "快速通訊(&F)");
  EXPECT_EQ(Find<QWidget>(*window, "Button_Del")->toolTip(),
            "Delete the Items in parameter list box");
  EXPECT_EQ(Find<QWidget>(*window, "Edit_PrCon")->statusTip(),
            "Input the new value and press ENTER key to modify the parameter content");
  EXPECT_EQ(Find<QWidget>(*window, "MaskEdit_WriteAdr")->toolTip(),
            "以16進制輸入所欲寫入之位址值，必需按下\"傳送(2)\"鈕將其送出");
  EXPECT_EQ(Find<QWidget>(*window, "ToolButton_ComSet")->toolTip(),
            "設定交流馬達驅動器之型別，通訊埠，鮑率及通訊協定");

  auto english = Open(0);
  EXPECT_EQ(TextOf(*english, "BitBtn_Stop"), "STOP(J)");
  EXPECT_EQ(TextOf(*english, "MenuItem_Fast"), "Fast exchange");
  EXPECT_EQ(Find<QAction>(*english, "MenuItem_LoadDF")->statusTip(),
            "Load current direction command and freq command");
}

}  // namespace
