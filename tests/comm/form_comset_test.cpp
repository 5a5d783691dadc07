/*
 * Drives the communication-setting dialog through its Qt widgets: captions in both languages,
 * preselection from a setting text, the refill of the baud and protocol lists when the family
 * changes, and whether ApplyCommSetting writes the choices back. ApplyCommSetting shows the dialog
 * modally, so WhenShown queues the clicks beforehand and they run inside the dialog's own event
 * loop. FormatCommSetting's text serves both as ApplyCommSetting's input and as the check on what
 * it changed.
 */
#include "comm/ui/Form_comset.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// Collects every item text of a combo box in list order, so a whole list can be compared at once.
QStringList Entries(const QComboBox* combo) {
  QStringList entries;
  for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
  return entries;
}

// Runs `act` on the dialog once it is shown modally.
void WhenShown(const std::function<void(TForm_ComSet&)>& act) {
  // A zero-delay single shot runs on a later pass of the event loop, which by then is the modal
  // dialog's loop, so the active modal widget is the dialog.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<TForm_ComSet*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

TEST(TForm_ComSet, CaptionsInBothLanguages) {
  struct Row {
    const char* name;
    const char* en;
    const char* zh;
  };
  const Row rows[] = {
      {"Label1_Type", "Sel VFD t&ype", "系列別(&y)"}, {"Label1_COM", "CO&M port", "CO&M埠"},
      {"Label_Baud", "&Baudrate", "鮑率(&B)"},        {"Label_Pro", "&Protocol", "通訊協定(&P)"},
      {"BitBtn_Cancel", "&Cancel", "取消(&C)"},       {"BitBtn_OK", "&OK", "確定(&O)"},
  };
  // Language 0 gives the English captions and language 1 the other set, for the window title and
  // for each control.
  for (int language = 0; language < 2; ++language) {
    TForm_ComSet dialog(language);
    EXPECT_EQ(dialog.windowTitle(),
              language == 0 ? "Communication format Setting" : "通訊格式設定");
    for (const Row& row : rows) {
      const QString expected = QString::fromUtf8(language == 0 ? row.en : row.zh);
      // Each named control is looked up first as a label and then as a push button; a name that
      // matches neither is a failure.
      if (auto* label = dialog.findChild<QLabel*>(row.name)) {
        EXPECT_EQ(label->text(), expected) << row.name;
      } else if (auto* button = dialog.findChild<QPushButton*>(row.name)) {
        EXPECT_EQ(button->text(), expected) << row.name;
      } else {
        ADD_FAILURE() << "no control " << row.name;
      }
    }
    EXPECT_EQ(Entries(dialog.findChild<QComboBox*>("ComboBox_SetType")),
              (QStringList{"Series K", "Series G", "Series W", "Series Q", "Series X",
                           "Series x (Modbus)", "Series J"}));
    EXPECT_EQ(Entries(dialog.findChild<QComboBox*>("ComboBox_comport")),
              (QStringList{"COM1", "COM2"}));
  }
}

TEST(TForm_ComSet, PreselectsFromTheSettingText) {
  TForm_ComSet dialog(0);
  // The text names the family, port, baud rate, character format and mode. Family G's lists hold
  // three rates and a single protocol entry, and that entry is selected.
  dialog.preselect("G-Type,COM2,2400,8,O,1 RTU");
  EXPECT_EQ(dialog.ComboBox_SetType->currentText(), "Series G");
  EXPECT_EQ(dialog.ComboBox_comport->currentText(), "COM2");
  EXPECT_EQ(Entries(dialog.ComboBox_Baud), (QStringList{"1200", "2400", "4800"}));
  EXPECT_EQ(dialog.ComboBox_Baud->currentText(), "2400");
  EXPECT_EQ(Entries(dialog.ComboBox_Pro), QStringList{"(0) 8,O,1 R "});
}

TEST(TForm_ComSet, PickingAFamilyRefillsTheListsAndKeepsThePort) {
  TForm_ComSet dialog(0);
  dialog.preselect("K-Type,COM2,38400,8,O,1 RTU");
  EXPECT_EQ(dialog.ComboBox_Pro->currentText(), "(8)8,O,1 RTU");

  // Index 6 is Series J in the family list checked above. Its lists shrink to one baud rate and
  // one protocol, while the port choice stays.
  dialog.ComboBox_SetType->setCurrentIndex(6);  // Series J
  EXPECT_EQ(Entries(dialog.ComboBox_Baud), QStringList{"9600"});
  EXPECT_EQ(Entries(dialog.ComboBox_Pro), QStringList{"(0)7,N,2 ASCII"});
  EXPECT_EQ(dialog.ComboBox_comport->currentText(), "COM2");

  dialog.ComboBox_SetType->setCurrentIndex(4);  // Series X: ASCII entries only
  EXPECT_EQ(dialog.ComboBox_Baud->currentText(), "9600");
  EXPECT_EQ(dialog.ComboBox_Pro->count(), 6);
  EXPECT_EQ(dialog.ComboBox_Pro->currentIndex(), 0);
  EXPECT_FALSE(Entries(dialog.ComboBox_Pro).join(" ").contains("RTU"));
  EXPECT_EQ(dialog.ComboBox_comport->currentText(), "COM2");
}

TEST(ApplyCommSetting, OkAppliesTheChoices) {
  PortSettings port;
  ModbusMode mode = ModbusMode::Ascii;
  Family family = Family::K;
  WhenShown([](TForm_ComSet& dialog) {
    dialog.ComboBox_SetType->setCurrentIndex(5);  // Series x (Modbus)
    dialog.ComboBox_comport->setCurrentIndex(1);
    dialog.ComboBox_Baud->setCurrentIndex(2);
    dialog.ComboBox_Pro->setCurrentIndex(4);
    dialog.BitBtn_OK->click();
  });
  EXPECT_TRUE(
      ApplyCommSetting(port, mode, family, FormatCommSetting(port, mode, family), 0, nullptr));
  // In family x's lists, baud index 2 and protocol index 4 come out as 19200 and 8,E,1 RTU in the
  // formatted text.
  EXPECT_EQ(FormatCommSetting(port, mode, family), "x-Type,COM2,19200,8,E,1 RTU");
}

TEST(ApplyCommSetting, CancelAndClosingChangeNothing) {
  const std::function<void(TForm_ComSet&)> endings[] = {
      [](TForm_ComSet& dialog) {
        dialog.ComboBox_SetType->setCurrentIndex(1);
        dialog.BitBtn_Cancel->click();
      },
      [](TForm_ComSet& dialog) {
        dialog.ComboBox_comport->setCurrentIndex(1);
        dialog.close();  // the system menu's close
      },
  };
  for (const auto& ending : endings) {
    PortSettings port = {1, 4800, 8, ParityKind::Even, 1};
    ModbusMode mode = ModbusMode::Rtu;
    Family family = Family::W;
    const std::string before = FormatCommSetting(port, mode, family);
    WhenShown(ending);
    // The false result and the unchanged formatted text show that neither Cancel nor the close
    // applied the family or port picked first.
    EXPECT_FALSE(ApplyCommSetting(port, mode, family, before, 1, nullptr));
    EXPECT_EQ(FormatCommSetting(port, mode, family), before);
  }
}

}  // namespace
