// The auto-detection window against drivesim over a pseudo-terminal, in real time: a drive that
// hears only its own line settings is found at exactly those, and one that answers after the
// probe's wait only at its own address.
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
#include "support/fake_fast_exchange_store.h"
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

TEST(AutoDetectE2e, FastExchangeListsADriveAnsweringAfterTheProbesWaitAtItsOwnAddress) {
  // Family W, 8,N,2 RTU at 9600 baud, address 7, answering 100 ms after each request: a silent
  // probe there waits the wire times and a reply allowance of 50 ms.
  DrivesimProcess sim(
      {"--family", "W", "--mode", "rtu", "--baud", "9600", "--address", "7", "--late", "100"});
  ASSERT_TRUE(sim.started());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(sim.link()));
  Program program;
  TForm_AutoDetect window(program);
  FakeFastExchangeStore store;
  store.chosen = true;
  window.useFastExchangeStore(store);
  Find<QComboBox>(window, "ComboBox_SetType")->setCurrentIndex(2);  // Series W
  Find<QComboBox>(window, "ComboBox_Baud")->setCurrentIndex(1);     // 9600
  Find<QComboBox>(window, "ComboBox_Pro")->setCurrentIndex(3);      // (3)8,N,2 RTU
  Click(window, "CheckBox_Adr");
  Click(window, "CheckBox_First");
  window.BitBtn_StartClick();
  // Ten probes or so; every address when the answer were lost between two probes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.engine().isRunning(); }, 60000));
  qunsetenv("TAVREL_COM1");

  // Taken during a later probe (or, on a slow machine, still within its own probe's wait).
  ASSERT_EQ(window.engine().results().size(), 1u);
  const DetectResult& result = window.engine().results()[0];
  EXPECT_EQ(result.address, 7);
  EXPECT_TRUE(result.answerValid);
  if (result.lateMs) {
    EXPECT_GE(*result.lateMs, 100);
  }
  EXPECT_EQ(window.engine().stopReason(), AutoDetect::StopReason::FirstAnswer);
  EXPECT_TRUE(Lines(window, "Memo_Result").back().startsWith("Slave address=7"));
  EXPECT_FALSE(program.ExchangeBusy.isSet());
}

}  // namespace
