// Traffic monitors over real lines: one watching a window's exchanges with drivesim, one listening
// on a line of its own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <string>

#include "comm/exchange.h"
#include "comm/qt/qt_serial_port.h"
#include "comm/traffic_pane.h"
#include "comm/ui/Form_datatrm.h"
#include "core/program.h"
#include "core/tick.h"
#include "e2e/pty_pair.h"
#include "e2e/support/drivesim_process.h"
#include "e2e/support/raw_line.h"

namespace {

// Runs the Qt event loop for the given time, so timers and port signals are delivered.
void RunEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Puts expected text into the panes' display form, character by character.
std::string Shown(const std::string& characters) {
  std::string shown;
  for (char c : characters) shown += TrafficDisplayForm(c);
  return shown;
}

// The pane's lines are joined with no separator.
std::string PaneText(const TrafficPane& pane) {
  std::string text;
  for (const auto& line : pane.lines()) text += line;
  return text;
}

TEST(TrafficMonitorOverSerial, ShowsTheExchangesOfAWindowOnItsPort) {
  DrivesimProcess sim({"--family", "K"});
  ASSERT_TRUE(sim.started());
  // The TAVREL_COM1 environment variable points COM1 at drivesim's link. It is unset after the
  // exchange so later tests do not inherit it.
  qputenv("TAVREL_COM1", QByteArray::fromStdString(sim.link()));
  Program program;
  TForm_DataTRM monitor(program);
  // The monitor is started before the exchange opens the port, so it records both directions.
  monitor.findChild<QToolButton*>("ToolButton_Start")->click();

  QtSerialPort port;
  Exchange exchange(program, port);
  ASSERT_EQ(exchange.begin(), Exchange::Opening::Opened);
  ASSERT_TRUE(exchange.send("01032100000B"));
  std::optional<Answer> answer;
  // Up to 20 ticks for the answer.
  for (int tick = 0; tick < 20 && !answer; ++tick) {
    RunEvents(kTickIntervalMs);
    answer = exchange.takeAnswer();
  }
  ASSERT_TRUE(answer);
  qunsetenv("TAVREL_COM1");

  // D0 is the Modbus ASCII LRC of the frame: 0x01+0x03+0x21+0x00+0x00+0x0B = 0x30, and its
  // negation in one byte is 0xD0.
  EXPECT_EQ(PaneText(monitor.txPane()), Shown(":01032100000BD0\r\n"));
  const std::string rx = PaneText(monitor.rxPane());
  // 7 * 4 and the 8 below hold only if each character is shown as four.
  EXPECT_EQ(rx.substr(0, 7 * 4), Shown(":010316"));  // the drive's answer, 22 data bytes
  EXPECT_EQ(rx.substr(rx.size() - 8), Shown("\r\n"));
}

TEST(TrafficMonitorOverSerial, ListensToWhatArrivesOnItsOwnLine) {
  // What a drive says: drivesim's answer to a status request, played onto the listened line.
  DrivesimProcess sim({"--family", "K"});
  ASSERT_TRUE(sim.started());
  // 9600 baud, 2 stop bits, no parity.
  RawLine drive(sim.link(), 9600, 2, 'N');
  ASSERT_TRUE(drive.isOpen());
  drive.write(std::string(":01032100000BD0\r\n"));
  const Bytes spoken =
      drive.readUntilQuiet(std::chrono::milliseconds(200), std::chrono::milliseconds(2000));
  // More than 40 bytes rules out an empty or cut-off reply.
  ASSERT_GT(spoken.size(), 40u);

  // A pseudo-terminal pair stands for the listened line; COM1 points at its slave end.
  PtyPair line;
  ASSERT_TRUE(line.isValid());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(line.slavePath()));
  Program program;
  TForm_DataTRM monitor(program);
  monitor.findChild<QToolButton*>("ToolButton_Start")->click();
  auto* listen = monitor.findChild<QCheckBox*>("CheckBox_ComOpen");
  listen->click();
  ASSERT_TRUE(monitor.isOwnPortOpen());
  // Port settings cannot be changed while the monitor holds its own port.
  EXPECT_FALSE(monitor.findChild<QToolButton*>("ToolButton_ComSet")->isEnabled());

  // While it listens, the traffic hook leaves it alone.
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Transmitted, 1, "ignored");
  // Bytes written at the pair's other end arrive on the slave the monitor has open.
  line.write(spoken);
  RunEvents(300);
  EXPECT_EQ(PaneText(monitor.rxPane()), Shown(std::string(spoken.begin(), spoken.end())));
  // An empty transmit pane shows that the LogTraffic call above left the listening monitor alone.
  EXPECT_EQ(PaneText(monitor.txPane()), "");

  // A second click closes the monitor's own port again.
  listen->click();
  EXPECT_FALSE(monitor.isOwnPortOpen());
  EXPECT_TRUE(monitor.findChild<QToolButton*>("ToolButton_ComSet")->isEnabled());
  qunsetenv("TAVREL_COM1");
}

}  // namespace
