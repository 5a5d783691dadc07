#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "comm/exchange.h"
#include "comm/qt/qt_serial_port.h"
#include "core/program.h"
#include "core/tick.h"
#include "e2e/pty_pair.h"

namespace {

// Runs the event loop for a while, as the program does between its ticks.
void RunEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class SerialOverPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.isValid());
    qputenv("TAVREL_COM1", QByteArray::fromStdString(pty.slavePath()));
  }
  void TearDown() override { qunsetenv("TAVREL_COM1"); }

  PtyPair pty;
};

TEST_F(SerialOverPty, ComNumbersNameTheirDevices) {
  EXPECT_EQ(QtSerialPort::DeviceOfCom(1).toStdString(), pty.slavePath());
  qunsetenv("TAVREL_COM2");
  EXPECT_EQ(QtSerialPort::DeviceOfCom(2), "/dev/ttyS1");
  qunsetenv("TAVREL_COM1");
  EXPECT_EQ(QtSerialPort::DeviceOfCom(1), "/dev/ttyS0");
}

TEST_F(SerialOverPty, ARequestAndItsAnswerCrossTheLineAtTheConfiguredSettings) {
  Program program;
  QtSerialPort port;
  port.settings() = {1, 19200, 7, ParityKind::Even, 2};
  Exchange exchange(program, port);
  exchange.FamilyCode = Family::K;
  exchange.CommMode = ModbusMode::Rtu;
  ASSERT_EQ(exchange.begin(), Exchange::Opening::Opened);

  termios line{};
  ASSERT_EQ(::tcgetattr(pty.master(), &line), 0);
  EXPECT_EQ(::cfgetospeed(&line), B19200);
  EXPECT_TRUE(line.c_cflag & CSTOPB);
  // A pseudo-terminal keeps 8 data bits without parity whatever is asked; the port opens anyway.

  pty.write(TextBytes("stale"));  // an old answer waiting in the port is not part of the next one
  RunEvents(50);
  ASSERT_TRUE(exchange.send("010300000001"));
  RunEvents(50);
  EXPECT_EQ(pty.readAll(), (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}));

  const Bytes answer = {0x01, 0x03, 0x02, 0x00, 0x0A, 0x38, 0x43};
  pty.write(answer);
  std::optional<Answer> got;
  for (int tick = 0; tick < 10 && !got; ++tick) {
    RunEvents(kTickIntervalMs);
    exchange.countQuietTick();
    got = exchange.takeAnswer();
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(got->received, answer);
  EXPECT_TRUE(CheckAnswer(*got, 0).isGood());
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(program.ExchangeBusy.isSet());
}

TEST_F(SerialOverPty, ASecondOpenOfAHeldPortFails) {
  QtSerialPort first, second;
  ASSERT_TRUE(first.open());
  EXPECT_FALSE(second.open());  // another window of this program

  // Another program: a child process tries the same device.
  const pid_t child = ::fork();
  if (child == 0) {
    QtSerialPort other;
    ::_exit(other.open() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program opened it";

  // The same device under another name, as a link made for a USB adapter would be.
  const std::string link =
      QDir::tempPath().toStdString() + "/tavrel-e2e-link-" + std::to_string(::getpid());
  ASSERT_EQ(::symlink(pty.slavePath().c_str(), link.c_str()), 0);
  qputenv("TAVREL_COM2", QByteArray::fromStdString(link));
  QtSerialPort viaLink;
  viaLink.settings().ComNumber = 2;
  EXPECT_FALSE(viaLink.open());
  qunsetenv("TAVREL_COM2");
  ::unlink(link.c_str());

  first.close();
  EXPECT_TRUE(second.open());
  second.close();
}

TEST_F(SerialOverPty, AThousandOpenCloseCyclesLeakNothing) {
  QtSerialPort port;
  ASSERT_TRUE(port.open());
  port.close();
  const int before = OpenDescriptors();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(port.open()) << "cycle " << i;
    port.close();
  }
  EXPECT_EQ(OpenDescriptors(), before);
  QtSerialPort other;  // and nothing is left held
  EXPECT_TRUE(other.open());
}

// An unplugged adapter: the far end vanishes while an answer is awaited. The port closes at the
// first error, the exchange ends as a time-out and the process stays idle meanwhile.
TEST_F(SerialOverPty, AFarEndThatDisappearsEndsTheExchangeAsATimeOut) {
  Program program;
  QtSerialPort port;
  Exchange exchange(program, port);
  ASSERT_EQ(exchange.begin(), Exchange::Opening::Opened);
  ASSERT_TRUE(exchange.send("010300000001"));
  RunEvents(20);
  pty.closeMaster();

  const int timeoutInterval = 5;
  int ticks = 0;
  Exchange::Wait wait = Exchange::Wait::Waiting;
  const double cpuBefore = CpuSeconds();
  QEventLoop loop;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++ticks;
    exchange.countQuietTick();
    EXPECT_FALSE(exchange.takeAnswer());
    wait = exchange.countWaitTick(timeoutInterval);
    if (wait != Exchange::Wait::Waiting || ticks > 20) loop.quit();
  });
  timer.start(kTickIntervalMs);
  loop.exec();
  const double cpu = CpuSeconds() - cpuBefore;

  EXPECT_EQ(wait, Exchange::Wait::TimedOut);
  EXPECT_EQ(ticks, timeoutInterval + 1);
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(port.errorClosures(), 1);
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  const double share = cpu / (ticks * 0.1);
  std::cout << "CPU while the far end was gone: " << cpu * 1000 << " ms in "
            << ticks * kTickIntervalMs << " ms (" << share * 100 << "% of one core)\n";
  EXPECT_LT(share, 0.1);  // a port that kept reporting its error spins about half a core

  // The device is gone: the next exchange cannot open it and says so. Tests running beside this
  // one may already have been given the freed terminal number, and then the open succeeds.
  const Exchange::Opening reopening = exchange.begin();
  if (reopening == Exchange::Opening::Opened) {
    exchange.abandon();
  } else {
    EXPECT_EQ(reopening, Exchange::Opening::PortBusy);
  }
  EXPECT_FALSE(program.ExchangeBusy.isSet());
}

}  // namespace
