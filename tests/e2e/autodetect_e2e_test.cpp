// The auto-detection window against drivesim over a pseudo-terminal, in real time: a drive that
// hears only its own line settings is found at exactly those.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "autodetect/ui/Form_autodetect.h"
#include "core/program.h"
#include "e2e/support/drivesim_process.h"
#include "support/qt_print.h"
#include "support/scripted_asker.h"
#include "support/window_controls.h"

namespace {

TEST(AutoDetectE2e, FindsTheDriveAtItsBaudFormatAndAddressOnly) {
  // Family W, 7,N,2 ASCII at 19200 baud, address 7; deaf at every other line setting.
  DrivesimProcess sim({"--family", "W", "--baud", "19200", "--address", "7", "--strict-line"});
  ASSERT_TRUE(sim.started());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(sim.link()));
  Program program;
  TForm_AutoDetect window(program);
  Find<QComboBox>(window, "ComboBox_SetType")->setCurrentIndex(2);  // Series W
  Click(window, "CheckBox_Baud");
  Click(window, "CheckBox_Pro");
  ScriptedAsker box;
  box.answer = 7;
  window.setNumberAsker(box.asker());
  window.Edit_SlaveAdrClick();
  window.BitBtn_StartClick();
  // 23 silent probes of 0.7 s and one answered.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.engine().isRunning(); }, 25000));
  qunsetenv("TAVREL_COM1");

  EXPECT_EQ(window.engine().position(), 24);
  EXPECT_EQ(TextOf(window, "Memo_Result"),
            "--------------Auto-detect succeed\nBaudrate=19200\nProtocol=(0)7,N,2 ASCII\n"
            "Slave address=7");
  EXPECT_FALSE(program.ExchangeBusy.isSet());
}

}  // namespace
