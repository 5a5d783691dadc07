#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "comm/answer.h"
#include "comm/families.h"
#include "comm/fast_exchange_settings.h"
#include "comm/framing.h"
#include "comm/late_answer_policy.h"
#include "comm/pacing.h"
#include "comm/serial_port.h"
#include "core/family.h"
#include "core/hex_text.h"

class Program;

// Whose completion rule applies: the working windows end Modbus answers at LF in character mode;
// the auto-detection only those of K, W and x (every other family in character mode at the ETX
// rule). The auto-detection and the line scan send probes (the pacing gives up a probe that has
// no first character within the reply allowance); the line scan reads answers as the windows do.
enum class AnswerReading { Windows, AutoDetect, LineScan };

struct ExchangeOptions {
  std::size_t rxBufferSize = 80;  // the status monitor keeps 82
  AnswerReading reading = AnswerReading::Windows;
  LateAnswerPolicy policy = kWorkingPolicy;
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
    Turnaround,  // fast exchange: the turnaround after its last exchange, or the room it leaves a
                 // window it gave way to, has not passed yet
  };
  std::optional<Answer> answer;  // complete: the exchange has ended (port closed, flag freed)
  Turn turn = Turn::Idle;
  // TimedOut because the port lost its line (a connection the server closed): the port's reason,
  // which the message window shows as well.
  std::string lineLost;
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
// ended its last. After a time-out the exchange settles
// (LateAnswerPolicy::settleAfterIrregularity): port and ExchangeBusy stay held and what arrives is
// dropped until the line has been quiet for one time-out length (at most kSettleLimit of them on a
// line that never goes quiet); only then has the exchange ended. An answer that fails its check
// settles the line before the next request in the same way. Every question of time (is the answer
// complete, has the wait run out, has the line settled, may the next request go) is the pacing's
// (src/comm/pacing.h): the tick pacing counts the steps, fast exchange (setFastPacing) the
// milliseconds handed in with advanceTo().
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
  // the caller hands in its time with advanceTo() before each step of the cycle.
  void setFastPacing(std::optional<FastExchangeSettings> settings);
  bool fastPacing() const { return fast_; }
  void advanceTo(std::int64_t nowMs) { pacing_->advanceTo(nowMs); }
  // The pacing's clock: the time handed in, or the steps times 100 ms in the tick pacing.
  std::int64_t nowMs() const { return pacing_->nowMs(); }
  // When the cycle has something to do next without a character arriving (fast exchange; the
  // tick pacing steps at its ticks).
  std::optional<std::int64_t> nextDeadline(int timeoutInterval) const;
  // How long a request that draws no answer keeps this engine from its next one, sent with `line`
  // and `mode`, settle included, by the pacing's arithmetic.
  std::int64_t unansweredMs(std::string_view request, int timeoutInterval, const PortSettings& line,
                            ModbusMode mode) const;
  // How long a request answered with `answerCharacters` takes, by the pacing's arithmetic.
  std::int64_t answeredMs(std::string_view request, std::size_t answerCharacters) const;

  // The parts of step(), for tests that drive an exchange call by call.
  void countQuietTick();
  // The answer to this engine's request once it is complete; the exchange has then ended.
  std::optional<Answer> takeAnswer();
  // While an answer is awaited counts the tick; after timeoutInterval ticks the wait has timed out
  // and the line settles (or the exchange has ended, when it does not settle). Idle when no answer
  // is awaited. A wait that timed out because the device went away (or the server closed the
  // connection) ends without a settle and puts the port's reason in the message window.
  Wait countWaitTick(int timeoutInterval);

  // Opens the port and takes ExchangeBusy. Configure the port before: settings apply at opening.
  // A port that leads to a carrier without a unit for the family (a Modbus TCP gateway for X, Q
  // or G) is closed again at once: PortBusy, with that as the reason; so is a port that opened
  // and closed again at once (a connection the system refused on the spot). When the step's
  // settle before an operation found the port failing, the engine's next begin() gets that
  // failure and its reason, not a second attempt.
  Opening begin();
  // After begin() answered PortBusy: the window's busy text in the message window, and on the
  // next line the reason: the carrier's refusal, or the system's when the port tells one. A line
  // that could not be reached (a network server refused or did not answer) shows its reason
  // alone, and not again when the exchange before ended with the same reason.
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
  // How far the answer collected so far has come by its request's expected length.
  AnswerLength answerLength() const;
  // The request as the pacing times it; a probe's with the longest answer it can draw.
  PacedRequest pacedRequest(std::size_t characters, std::string_view request, ModbusMode mode,
                            Carrier carrier) const;
  Opening failOpening(Opening opening, std::string reason);
  void showLineLost(const std::string& reason);
  // The request's length on the line where the port leads now.
  std::size_t framedCharacters(std::string_view request, ModbusMode mode) const;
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
  bool answerComplete_ = false;
  Bytes completed_;  // the answer, kept apart from the buffer once complete

  bool awaitingAnswer_ = false;
  bool settling_ = false;
  bool settleFirst_ = false;
  bool lengthReported_ = false;  // the length message goes out once per exchange
  std::string request_;
  std::string framedText_;
  Bytes sent_;  // the request's frame as it went out
  Carrier carrier_ = Carrier::SerialLine;
  std::string failure_;              // why the last begin() would not use the port
  bool failureUnreachable_ = false;  // ... because the line could not be reached
  std::string lostShown_;            // the reason the last exchange ended with, shown already
  std::optional<Opening>
      pendingFailure_;  // the step's opening failed: the engine's begin() gets it
  bool fast_ = false;
  bool stepDue_ = false;  // the last step timed out without settling: the next is due at once
  std::unique_ptr<Pacing> pacing_;
};
