/*
 * Registers the tools windows' screenshot cases: the calculator as it opens and with a checksum
 * and a base conversion filled in, the input box for a slave address, with decimals and after an
 * out-of-range entry, and a message window with a port-busy line and three timeouts. The
 * calculator opens as a child of the stage's main window. The input boxes and the message window
 * have no parent, so each is drawn as a window of its own and freed after rendering. Cases set
 * controls found by object name and emit the signals a user's action would.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "app/ui/Form_main.h"
#include "monitor/monitor_texts.h"
#include "screenshots.h"
#include "tools/ui/Form_calculator.h"
#include "tools/ui/Form_inputbox.h"
#include "tools/ui/Form_msg.h"

namespace {

Shot Calculator(ScreenshotStage& stage, bool withResults) {
  auto* calculator = new TForm_Calculator(stage.languageIndex());
  stage.mainWindow().openChild(calculator);
  if (withResults) {
    auto* checkSumInput = calculator->findChild<QLineEdit*>("MaskEdit_CheckSumInput");
    checkSumInput->setText("010300000001");
    // setText does not emit returnPressed, so the signal is emitted by hand to run what the Enter
    // key would.
    emit checkSumInput->returnPressed();
    auto* inputBase = calculator->findChild<QComboBox*>("ComboBox_TransferInput");
    // The combo's index is taken to be the NumberBase value, so the enum order must match the
    // combo's entries.
    inputBase->setCurrentIndex(static_cast<int>(NumberBase::Hexadecimal));
    // Qt emits activated only for a user's choice, never for setCurrentIndex, so it is emitted
    // here.
    emit inputBase->activated(inputBase->currentIndex());
    auto* outputBase = calculator->findChild<QComboBox*>("ComboBox_TransferOutput");
    outputBase->setCurrentIndex(static_cast<int>(NumberBase::Decimal));
    emit outputBase->activated(outputBase->currentIndex());
    calculator->findChild<QLineEdit*>("Edit_TransferInput")->setText("1A");
  }
  return {calculator};
}

// A box as AskNumber shows it for a slave address, and for a frequency command with 2 decimals.
TForm_InputBox* InputBox(ScreenshotStage& stage, bool withDecimals) {
  const int language = stage.languageIndex();
  if (!withDecimals) {
    return new TForm_InputBox(
        {language == 0 ? "Please Input Slave Address:" : "請輸入通訊位址", {0, 31, 0}, 1},
        language);
  }
  return new TForm_InputBox(
      {language == 0 ? "Please Input the Freq. Command" : "請輸入頻率命令:", {0, 40000, 2}, 6000},
      language);
}

const ScreenshotCases kToolsShots({
    {"", [](ScreenshotStage& stage) { return Calculator(stage, false); }},
    {"Results", [](ScreenshotStage& stage) { return Calculator(stage, true); }},
    {"", [](ScreenshotStage& stage) -> Shot { return {InputBox(stage, false)}; }},
    {"Decimals", [](ScreenshotStage& stage) -> Shot { return {InputBox(stage, true)}; }},
    {"RangeError",
     [](ScreenshotStage& stage) -> Shot {
       TForm_InputBox* box = InputBox(stage, false);
       // 32 lies just above the 0 to 31 the slave-address box is built with, so OK meets the range
       // check.
       box->findChild<QLineEdit*>("MaskEdit_Input")->setText("32");
       box->findChild<QAbstractButton*>("Button_OK")->click();
       return {box};
     }},
    {"",
     [](ScreenshotStage& stage) -> Shot {
       auto* window = new TForm_Msg(stage.languageIndex(), nullptr);
       window->addLine(Pick(kPortBusyStatusText, stage.languageIndex()));
       for (int i = 0; i < 3; ++i) window->addLine(Pick(kTimeoutText, stage.languageIndex()));
       return {window};
     }},
});

}  // namespace
