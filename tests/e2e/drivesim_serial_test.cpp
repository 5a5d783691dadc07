// The program's serial layer and exchange cycle against drivesim, one framing per case, in real
// time over a pseudo-terminal.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "comm/answer.h"
#include "comm/exchange.h"
#include "comm/qt/qt_serial_port.h"
#include "core/program.h"
#include "core/tick.h"
#include "e2e/support/drivesim_process.h"

namespace {

// Runs the Qt event loop for the given time, so serial port events are delivered while the test
// waits in real time.
void RunEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// answer is set when a complete answer was taken, and timedOut when the wait count ran out first.
// Both stay unset if 20 ticks pass with neither.
struct Outcome {
  std::optional<Answer> answer;
  bool timedOut = false;
};

// One exchange as a window runs it: open, send, then 100 ms ticks until the answer is complete
// or the time-out of 5 ticks has passed and the line has settled.
Outcome ExchangeOnce(const DrivesimProcess& sim, PortSettings settings, Family family,
                     ModbusMode mode, const std::string& request) {
  // COM1 is pointed at the simulator's pseudo-terminal link through this variable for the length
  // of the exchange.
  qputenv("TAVREL_COM1", QByteArray::fromStdString(sim.link()));
  Program program;
  QtSerialPort port;
  port.settings() = settings;
  Exchange exchange(program, port);
  exchange.FamilyCode = family;
  exchange.CommMode = mode;
  Outcome outcome;
  EXPECT_EQ(exchange.begin(), Exchange::Opening::Opened);
  EXPECT_TRUE(exchange.send(request));
  // At most 20 ticks. Each tick runs events for one interval, counts a quiet tick, and tries to
  // take the answer before counting a wait tick against the limit of 5.
  for (int tick = 0; tick < 20; ++tick) {
    RunEvents(kTickIntervalMs);
    exchange.countQuietTick();
    if ((outcome.answer = exchange.takeAnswer())) break;
    if (exchange.countWaitTick(5) == Exchange::Wait::TimedOut) {
      outcome.timedOut = true;
      break;
    }
  }
  // After a time-out the line settles before the exchange ends.
  for (int tick = 0; tick < 25 && exchange.settling(); ++tick) {
    RunEvents(kTickIntervalMs);
    exchange.step(5);
  }
  // Whatever the outcome, the exchange must end with the port closed and ExchangeBusy clear.
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  qunsetenv("TAVREL_COM1");
  return outcome;
}

// Port 1 at 9600 baud with 7 or 8 data bits, no parity and 2 stop bits.
const PortSettings k7N2{1, 9600, 7, ParityKind::None, 2};
const PortSettings k8N2{1, 9600, 8, ParityKind::None, 2};

TEST(DrivesimOverSerial, ModbusAsciiStatusAndCommand) {
  DrivesimProcess sim({"--family", "K", "--strict-line"});
  ASSERT_TRUE(sim.started());
  Outcome run = ExchangeOnce(sim, k7N2, Family::K, ModbusMode::Ascii, "010620000002");  // RUN
  ASSERT_TRUE(run.answer);
  EXPECT_TRUE(CheckAnswer(*run.answer, 0).isGood());
  // Waits 300 ms between the two exchanges, so the output frequency has begun to rise by the
  // status read.
  RunEvents(300);
  Outcome status = ExchangeOnce(sim, k7N2, Family::K, ModbusMode::Ascii, "01032100000B");
  ASSERT_TRUE(status.answer);
  const CheckedAnswer checked = CheckAnswer(*status.answer, 0);
  ASSERT_TRUE(checked.isGood());
  // The low two bits of register 1 read 1 while accelerating.
  EXPECT_EQ(checked.message.registerAt(1) & 3, 1);  // accelerating
  EXPECT_EQ(checked.message.registerAt(2), 6000);   // frequency command
  EXPECT_GT(checked.message.registerAt(3), 0);      // output frequency on its way
}

TEST(DrivesimOverSerial, ModbusRtuExceptionAndStrictLine) {
  DrivesimProcess sim({"--family", "W", "--mode", "rtu", "--strict-line"});
  ASSERT_TRUE(sim.started());
  // The simulated drive answers this read with a Modbus exception of code 2.
  Outcome refused = ExchangeOnce(sim, k8N2, Family::W, ModbusMode::Rtu, "010309050001");
  ASSERT_TRUE(refused.answer);
  const AnswerVerdict verdict = CheckAnswer(*refused.answer, 0).verdict;
  EXPECT_EQ(verdict.kind, AnswerVerdict::Kind::ModbusException);
  EXPECT_EQ(verdict.exceptionCode, 2);
  // At 19200 baud the drive hears nothing.
  PortSettings fast = k8N2;
  // The strict-line simulator hears nothing at any other baud, so this exchange times out.
  fast.Baud = 19200;
  EXPECT_TRUE(ExchangeOnce(sim, fast, Family::W, ModbusMode::Rtu, "01032100000A").timedOut);
}

TEST(DrivesimOverSerial, CharacterFramingStatus) {
  DrivesimProcess sim({"--family", "X"});
  ASSERT_TRUE(sim.started());
  Outcome status = ExchangeOnce(sim, k7N2, Family::X, ModbusMode::Ascii,
                                "\x02"
                                "01"
                                "09"
                                "\x03");
  ASSERT_TRUE(status.answer);
  ASSERT_TRUE(CheckAnswer(*status.answer, 0).isGood());
  // substr(9, 4) is zero-based, covering the characters 10 to 13 named in the note. 1770 hex is
  // 6000, the same command as in the Modbus ASCII case.
  EXPECT_EQ(status.answer->AnswerText.substr(9, 4), "1770");  // characters 10-13: Fcom
}

TEST(DrivesimOverSerial, GPlainMessageStatusItem) {
  DrivesimProcess sim({"--family", "G", "--address", "3"});
  ASSERT_TRUE(sim.started());
  // Port 1 at 4800 baud, 8 data bits, odd parity and 1 stop bit, for a drive at address 3.
  const PortSettings g{1, 4800, 8, ParityKind::Odd, 1};
  Outcome item =
      ExchangeOnce(sim, g, Family::G, ModbusMode::Rtu, std::string("Q\x03\x01") + "03" + "00");
  ASSERT_TRUE(item.answer);
  ASSERT_TRUE(CheckAnswer(*item.answer, 0).isGood());
  EXPECT_EQ(item.answer->AnswerText.substr(3), "03000600");  // address, item, 60.0 Hz
}

TEST(DrivesimOverSerial, CorruptAndSilentDrivesAreNotBelieved) {
  DrivesimProcess corrupt({"--family", "K", "--corrupt-every", "1"});
  ASSERT_TRUE(corrupt.started());
  // With every answer corrupted, an answer still arrives but is judged invalid.
  Outcome bad = ExchangeOnce(corrupt, k7N2, Family::K, ModbusMode::Ascii, "01032100000B");
  ASSERT_TRUE(bad.answer);
  EXPECT_EQ(CheckAnswer(*bad.answer, 0).verdict.kind, AnswerVerdict::Kind::Invalid);

  DrivesimProcess silent({"--family", "K", "--silent"});
  ASSERT_TRUE(silent.started());
  // A drive that never answers gives a time-out.
  EXPECT_TRUE(ExchangeOnce(silent, k7N2, Family::K, ModbusMode::Ascii, "01032100000B").timedOut);
}

}  // namespace
