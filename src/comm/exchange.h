#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "comm/answer.h"
#include "comm/families.h"
#include "comm/fast_pacing.h"
#include "comm/framing.h"
#include "comm/serial_port.h"
#include "core/family.h"
#include "core/hex_text.h"

class Program;

// Whose completion rule applies: the working windows end Modbus answers at LF in character mode;
// the auto-detection only those of K, W and x (every other family in character mode at the ETX
// rule).
enum class AnswerReading { Windows, AutoDetect };

struct ExchangeOptions {
  std::size_t rxBufferSize = 80;  // the status monitor keeps 82
  AnswerReading reading = AnswerReading::Windows;
  // After a time-out the line must be quiet for one time-out length before the next request, so
  // a drive's late answer is never read as the answer to the request after it. The
  // auto-detection does without: its probes are short and an answer to an earlier probe fails the
  // next probe's address or function check.
  bool settlesAfterTimeout = true;
};

// What one tick of the exchange cycle leaves the engine to do: the answer completed in this tick,
// if any, and the engine's turn.
struct ExchangeStep {
  enum class Turn {
    Waiting,     // this engine's answer is still awaited, or the line settles after a time-out
    TimedOut,    // its wait ran out in this tick (the line then settles, port and flag held)
    Start,       // the line is free: the engine may begin its next exchange (begin, send)
    GiveWay,     // its exchange ended in this tick and another window waits: that one goes first
    LineBusy,    // another window holds the line; this engine is noted as waiting for it
    Idle,        // nothing awaited, and the engine did not ask for the line
    Turnaround,  // fast exchange: the pause after the last exchange has not passed yet
  };
  std::optional<Answer> answer;  // complete: the exchange has ended (port closed, flag freed)
  Turn turn = Turn::Idle;
};

// One working window's side of the exchange cycle: its port opened for one request, the answer
// collected from the receive events and recognised as complete, the wait counted in ticks, and the
// program-wide ExchangeBusy held from opening to the end of the exchange. The engine's tick makes
// one call and keeps only what is its own:
//
//   const ExchangeStep step = exchange.step(TimeoutInterval);
//   if (step.answer) ... CheckAnswer(*step.answer, ...) and show or use it;
//   ... the engine's own steps (lamps, interval count) ...
//   if (step.turn == TimedOut) ... show the time-out;
//   if (step.turn == Start) ... when it has a request: begin(), then send(request)
//
// step() runs, in this order: the quiet tick (byte mode: three quiet ticks end an answer), the
// complete answer, the wait count (TimedOut on the tick after timeoutInterval), and when nothing
// is awaited the fairness rule: an engine whose exchange ended in this tick gives way to a window
// that waits; one that finds the line held notes that it waits, so the holder gives way to it in
// turn. No window can keep the line to itself by starting its next exchange in the tick that
// ended its last. After a time-out the exchange settles (ExchangeOptions::settlesAfterTimeout):
// port and ExchangeBusy stay held and what arrives is dropped until the line has been quiet for
// one time-out length (at most kSettleLimit of them on a line that never goes quiet); only then
// has the exchange ended. In fast exchange (setFastPacing) the same parts count milliseconds of the
// time handed in with advanceTo(); an engine that gave way then leaves the waiting window a tick of
// that window's pacing (FastPacing::kGiveWayMs) before it starts again.
class Exchange {
 public:
  enum class Wait { Idle, Waiting, TimedOut };
  enum class Opening { Opened, ExchangeBusy, PortBusy };

  static constexpr std::size_t kLengthLimit = 60;  // a partial answer this long is dropped
  // A line that keeps talking after a time-out is given up waiting for after this many time-out
  // lengths; the next request's answer check then judges what comes.
  static constexpr int kSettleLimit = 4;

  Exchange(Program& program, SerialPort& port, ExchangeOptions options = {});
  ~Exchange();
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  // The window's communication setting; ApplyCommSetting writes them.
  Family FamilyCode = Family::K;
  ModbusMode CommMode = ModbusMode::Ascii;

  // The port's receive event: one batch of characters.
  void receive(const Bytes& bytes);

  // One tick of the cycle (see above). An engine that does not want the line now (a stopped
  // auto-detection) passes wantsLine false: it is then not noted as waiting, and its turn is Idle.
  ExchangeStep step(int timeoutInterval, bool wantsLine = true);

  // Fast exchange (settings given) or the tick pacing (nothing, the default). In fast exchange
  // the caller hands in its time with advanceTo() before each tick of the cycle, and the cycle's
  // parts count milliseconds instead of ticks: an answer read by quiet ticks ends as soon as it
  // has the length its request expects and passes its check (or after a quiet gap of 3.5
  // characters), the wait times out timeoutInterval × 100 ms after the request has left the line,
  // and the next exchange waits the turnaround.
  void setFastPacing(std::optional<FastExchangeSettings> settings);
  bool fastPacing() const { return pacing_.has_value(); }
  void advanceTo(std::int64_t nowMs);
  // Fast exchange: when the cycle has something to do next without a character arriving.
  std::optional<std::int64_t> nextDeadline(int timeoutInterval) const;
  // How long a request that draws no answer keeps this engine from its next one, sent with `line`
  // and `mode`: timeoutInterval + 2 ticks in the tick pacing (the request's tick, the counted
  // ticks, the time-out's); in fast exchange its wire time, the wait and the turnaround, a
  // millisecond at the least, since the next request goes at a later call. Both add the quiet
  // time-out length of the settle when this exchange settles.
  std::int64_t unansweredMs(std::string_view request, int timeoutInterval, const PortSettings& line,
                            ModbusMode mode) const;

  // The parts of step(), for tests that drive an exchange call by call.
  void countQuietTick();
  // The answer to this engine's request once it is complete; the exchange has then ended.
  std::optional<Answer> takeAnswer();
  // While an answer is awaited counts the tick; after timeoutInterval ticks the wait has timed out
  // and the line settles (or the exchange has ended, when it does not settle). Idle when no answer
  // is awaited. A wait that timed out because the device went away puts the port's reason in the
  // message window.
  Wait countWaitTick(int timeoutInterval);

  // Opens the port and takes ExchangeBusy. Configure the port before: settings apply at opening.
  // A port that leads to a carrier without a unit for the family (a Modbus TCP gateway for X, Q
  // or G) is closed again at once: PortBusy, with that as the reason.
  Opening begin();
  // After begin() answered PortBusy: the window's busy text in the message window, and on the
  // next line the reason: the carrier's refusal, or the system's when the port tells one.
  void showPortBusy(std::string_view busyText);
  // Frames and writes the request on the opened port and starts a fresh receive state. False when
  // nothing went out: the exchange was not begun, or the request is too long for its frame (the
  // message window says so, and the exchange is ended).
  bool send(std::string_view request);
  // Ends this engine's exchange now (a Stop that gives up its answer, or an opening that found
  // nothing to send): port closed, ExchangeBusy freed if this engine holds it, nothing awaited.
  void abandon();
  // The line settles before this engine's next request as after a time-out: answers still on
  // their way from before (another program, an earlier run) are dropped, not taken for the
  // request's. At its next Start the step opens the port and settles (turn Waiting) instead.
  void settleBeforeNextRequest() { settleFirst_ = true; }

  bool awaitingAnswer() const { return awaitingAnswer_; }
  // The line settles after a time-out; the exchange has not ended yet.
  bool settling() const { return settling_; }
  bool answerComplete() const { return answerComplete_; }
  bool holdsExchange() const;
  std::size_t rxPos() const { return rxPos_; }
  const std::string& framedText() const { return framedText_; }
  SerialPort& port() { return port_; }
  const SerialPort& port() const { return port_; }

 private:
  // The unit for the family, the mode and what carries the port's frames since begin().
  const FramingUnit& framing() const;
  AnswerEnd answerEnd() const;
  ExchangeStep::Turn nextTurn(bool endedHere, bool wantsLine);
  bool completeByLength() const;
  // The auto-detection's silent probe waits as long as the longest answer takes on the line.
  std::optional<std::size_t> longestAnswer(std::string_view request, ModbusMode mode,
                                           Carrier carrier) const;
  void collect(std::uint8_t c);
  void complete(std::size_t length);
  void startSettling();
  bool settled(int timeoutInterval);
  void endExchange();

  Program& program_;
  SerialPort& port_;
  ExchangeOptions options_;

  Bytes rxBuffer_;
  std::size_t rxPos_ = 0;
  int quietTicks_ = 0;
  bool answerComplete_ = false;
  Bytes completed_;  // the answer, kept apart from the buffer once complete

  bool awaitingAnswer_ = false;
  int timeoutCount_ = 0;
  bool settling_ = false;
  bool settleFirst_ = false;
  bool heardWhileSettling_ = false;  // characters came since the last settle tick
  int quietSettleTicks_ = 0;
  int settleTicks_ = 0;
  bool lengthReported_ = false;  // the length message goes out once per exchange
  std::string request_;
  std::string framedText_;
  Bytes sent_;  // the request's frame as it went out
  Carrier carrier_ = Carrier::SerialLine;
  std::string refusal_;  // why begin() would not use the port for this family
  std::optional<FastPacing> pacing_;
};
