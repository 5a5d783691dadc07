// Status monitor windows against drivesim over pseudo-terminals, in real time: every framing
// shows the simulated drive's values, RUN starts the drive, and two monitors on two drives never
// have their exchanges in flight together.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "comm/qt/qt_serial_port.h"
#include "core/program.h"
#include "e2e/support/drivesim_process.h"
#include "monitor/ui/Form_statemonitor.h"
#include "monitor/ui/lamp_shape.h"
#include "support/qt_print.h"
#include "support/window_controls.h"

namespace {

LampState Lamp(QWidget& window, const char* shape) {
  return Find<LampShape>(window, shape)->state();
}

// The program's serial port that also counts how many of these ports are open at once.
class CountingPort : public QtSerialPort {
 public:
  CountingPort(int& open, int& mostOpen, int& opened)
      : open_(open), mostOpen_(mostOpen), opened_(opened) {}
  bool open() override {
    if (!QtSerialPort::open()) return false;
    ++opened_;
    mostOpen_ = std::max(mostOpen_, ++open_);
    return true;
  }
  void close() override {
    if (isOpen()) --open_;
    QtSerialPort::close();
  }

 private:
  int& open_;
  int& mostOpen_;
  int& opened_;  // exchanges of this port
};

class StateMonitorE2e : public ::testing::Test {
 protected:
  void TearDown() override {
    qunsetenv("TAVREL_COM1");
    qunsetenv("TAVREL_COM2");
  }
};

TEST_F(StateMonitorE2e, EveryFramingShowsTheDrivesValues) {
  struct Case {
    std::vector<std::string> drive;
    const char* setting;
    const char* frequencyCommand;  // drivesim starts at 60.00 Hz
  } cases[] = {
      {{"--family", "K"}, "K-Type,COM1,9600,7,N,2 ASCII", "60.00"},
      {{"--family", "K", "--mode", "rtu"}, "K-Type,COM1,9600,8,N,2 RTU", "60.00"},
      {{"--family", "W"}, "W-Type,COM1,9600,7,N,2 ASCII", "60.00"},
      {{"--family", "x", "--mode", "rtu"}, "x-Type,COM1,9600,8,N,2 RTU", "60.00"},
      {{"--family", "J"}, "J-Type,COM1,9600,7,N,2 ASCII", "60.00"},
      {{"--family", "X"}, "X-Type,COM1,9600,7,N,2 ASCII", "60.00"},
      {{"--family", "Q"}, "Q-Type,COM1,9600,7,N,2 ASCII", "60.00"},
      {{"--family", "G"}, "G-Type,COM1,4800,8,O,1 RTU", "60.0"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> options = c.drive;
    options.push_back("--strict-line");
    DrivesimProcess sim(options);
    ASSERT_TRUE(sim.started()) << c.setting;
    qputenv("TAVREL_COM1", QByteArray::fromStdString(sim.link()));
    Program program;
    TForm_StateMonitor window(program);
    window.SetCommSetting(c.setting);
    window.ToolButton_StartMonitorClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return TextOf(window, "Label_Fcom") != "--------"; }, 4000))
        << c.setting;
    EXPECT_EQ(TextOf(window, "Label_Fcom"), c.frequencyCommand) << c.setting;
    if (c.setting[0] != 'G') {
      EXPECT_EQ(TextOf(window, "Label_Fout"), c.setting[0] == 'G' ? "0.0" : "0.00") << c.setting;
      EXPECT_EQ(TextOf(window, "Label_ErrNum"), "0") << c.setting;
    }
    EXPECT_TRUE(TextOf(window, "Edit_Err").isEmpty()) << c.setting;
    window.close();
  }
}

TEST_F(StateMonitorE2e, RunMakesTheOutputRiseAndTheRunLampGoFromBlinkingToSteady) {
  DrivesimProcess sim({"--family", "K", "--strict-line"});
  ASSERT_TRUE(sim.started());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(sim.link()));
  Program program;
  TForm_StateMonitor window(program);
  window.engine().MonitorInterval = 1;
  window.ToolButton_StartMonitorClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return TextOf(window, "Label_Fout") == "0.00"; }, 3000));
  QTest::qWait(700);  // one lamp refresh at least
  EXPECT_EQ(Lamp(window, "Shape_RUN"), LampState::White);
  EXPECT_EQ(Lamp(window, "Shape_STOP"), LampState::Red);

  Click(window, "Button_RUN");
  // Accelerating: the output rises while the RUN lamp blinks and STOP stays red.
  bool runWhiteAgain = false;
  bool runRedSeen = false;
  double highest = 0;
  // Watches for the whole time; what was seen is checked below.
  (void)QTest::qWaitFor(
      [&] {
        highest = std::max(highest, TextOf(window, "Label_Fout").toDouble());
        const LampState run = Lamp(window, "Shape_RUN");
        if (run == LampState::Red) runRedSeen = true;
        if (runRedSeen && run == LampState::White && highest < 59.0) runWhiteAgain = true;
        return highest >= 60.0;
      },
      8000);
  EXPECT_GT(highest, 0.0);
  EXPECT_TRUE(runWhiteAgain) << "the RUN lamp did not blink while the drive accelerated";
  // At speed: RUN steady red, STOP white.
  ASSERT_TRUE(QTest::qWaitFor([&] { return TextOf(window, "Label_Fout") == "60.00"; }, 6000));
  QTest::qWait(700);
  int steady = 0;
  // Watches for the whole time; what was seen is checked below.
  (void)QTest::qWaitFor(
      [&] {
        if (Lamp(window, "Shape_RUN") == LampState::Red &&
            Lamp(window, "Shape_STOP") == LampState::White) {
          ++steady;
        } else {
          steady = -1000;
        }
        return false;
      },
      1500);
  EXPECT_GT(steady, 0) << "the RUN lamp did not stay lit at speed";
  window.close();
}

TEST_F(StateMonitorE2e, TwoMonitorsOnTwoDrivesNeverOverlap) {
  DrivesimProcess first({"--family", "K"});
  DrivesimProcess second({"--family", "W", "--mode", "rtu"});
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(second.started());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(first.link()));
  qputenv("TAVREL_COM2", QByteArray::fromStdString(second.link()));
  Program program;
  int open = 0;
  int mostOpen = 0;
  int exchangesOne = 0;
  int exchangesTwo = 0;
  TForm_StateMonitor one(program, std::make_unique<CountingPort>(open, mostOpen, exchangesOne));
  TForm_StateMonitor two(program, std::make_unique<CountingPort>(open, mostOpen, exchangesTwo));
  one.SetCommSetting("K-Type,COM1,9600,7,N,2 ASCII");
  two.SetCommSetting("W-Type,COM2,9600,8,N,2 RTU");
  for (TForm_StateMonitor* window : {&one, &two}) {
    window->engine().MonitorInterval = 1;
    window->ToolButton_StartMonitorClick();
  }
  int commands = 0;
  // Watches for the whole time; what was seen is checked below.
  (void)QTest::qWaitFor(
      [&] {
        // Commands in between, on both windows.
        if (++commands % 10 == 0) Click(one, "Button_fwd");
        if (commands % 15 == 0) Click(two, "Button_STOP");
        return false;
      },
      4000);
  EXPECT_EQ(mostOpen, 1);
  EXPECT_EQ(TextOf(one, "Label_Fcom"), "60.00");
  EXPECT_EQ(TextOf(two, "Label_Fcom"), "60.00");
  // Both drives were polled over and over (a busy machine may time an answer out now and then).
  EXPECT_GE(exchangesOne, 8);
  EXPECT_GE(exchangesTwo, 8);
  one.close();
  two.close();
}

}  // namespace
