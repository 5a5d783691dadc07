#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "comm/fast_exchange_settings.h"
#include "comm/serial_port.h"

// How far an answer without an end character (binary answers, family G) has come, as its framing
// tells from the request and what arrived: as long as expected, shorter, or of a length the
// framing cannot tell (a typed request of another function).
enum class AnswerLength { Reached, Short, Unknown };

// One request as the pacing times it.
struct PacedRequest {
  std::size_t characters = 0;  // the frame as it goes on the line
  // A probe (the auto-detection, a line scan) waits for the first character of its answer only
  // the reply allowance, and once it has started, the wire time of this many characters more.
  std::optional<std::size_t> probeAnswer = std::nullopt;
};

// The pace of one window's exchange: when an answer is complete, when a wait has timed out, when
// the line has settled and when the next request may go. Two pacings answer these questions by
// their own arithmetic:
// - TickPacing counts the window's 100 ms ticks: three quiet ticks end an answer without an end
//   character, the time-out is a count of ticks, and a request goes at the tick the line is free.
// - FastPacing counts the milliseconds handed in with advanceTo(): an answer ends as soon as it has
//   the length its request expects, the time-out counts from the end of the request on the line,
//   a probe gives up when no first character came within the reply allowance, and the next
//   request goes after the turnaround.
// The exchange asks each question at one place in its step and never asks which pacing it has.
// No clock is read here: the engines hand in their time, and tests hand in virtual time.
class Pacing {
 public:
  virtual ~Pacing() = default;

  // The caller's time in ms (fast exchange); it never goes back. The tick pacing takes its time
  // from its steps.
  virtual void advanceTo(std::int64_t nowMs) = 0;
  // A step of the exchange begins: in the tick pacing a tick has passed.
  virtual void stepBegins() = 0;
  // The pacing's clock: what was handed in, or the ticks stepped times 100 ms.
  virtual std::int64_t nowMs() const = 0;

  // Events.
  virtual void charactersReceived() = 0;
  virtual void requestSent(const PacedRequest& request) = 0;
  virtual void exchangeEnded() = 0;  // answer, time-out or abandon
  virtual void gaveWay() = 0;        // this engine let a waiting window go first
  virtual void settleStarted() = 0;

  // Whether an answer without an end character is complete the moment its last character came.
  virtual bool completeOnArrival(AnswerLength length) const = 0;
  // Whether such an answer is complete because the line went quiet. Asked once per step while a
  // part of an answer waits.
  virtual bool completeWhenQuiet(AnswerLength length) = 0;
  // Whether the wait for the answer has run out. Asked once per step while an answer is awaited.
  virtual bool waitOver(int timeoutInterval) = 0;
  // Whether the line has been quiet for one time-out length since the settle began or its last
  // character, or the settle has lasted `limit` such lengths. Asked once per step while settling.
  virtual bool settled(int timeoutInterval, int limit) = 0;
  // Whether this engine holds back its next request although the line is free: the turnaround
  // after its last exchange, or the room it leaves a window it gave way to.
  virtual bool holdsBack(bool othersWaiting) const = 0;

  // When the exchange next has something to do unless a character arrives first; nothing when it
  // only waits for characters, or steps at its own ticks.
  virtual std::optional<std::int64_t> nextDeadline(bool awaitingAnswer, bool settling,
                                                   int timeoutInterval, int settleLimit) const = 0;
  // How long a request that draws no answer keeps the engine from its next one, on `line`, with
  // the quiet time-out length of the settle when `settles`.
  virtual std::int64_t unansweredMs(const PacedRequest& request, int timeoutInterval,
                                    const PortSettings& line, bool settles) const = 0;
  // How long a request answered with `answerCharacters` takes from sending to the next request
  // (a prediction for the time left of an operation).
  virtual std::int64_t answeredMs(std::size_t requestCharacters, std::size_t answerCharacters,
                                  const PortSettings& line) const = 0;
};

// The tick pacing (no settings) or fast exchange (its settings), for the port whose settings the
// pacing reads at each request.
std::unique_ptr<Pacing> MakePacing(const std::optional<FastExchangeSettings>& fast,
                                   const SerialPort& port);
