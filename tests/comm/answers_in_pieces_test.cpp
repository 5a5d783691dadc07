// Answers that reach the port in pieces (a USB adapter's latency timer, a device server's TCP
// segments) and answers that are spoilt or late, in both pacings and in virtual time: a piece is
// never an answer of its own, nothing of one answer joins the next, and after a broken answer the
// line settles before the next request.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "comm/exchange.h"
#include "core/program.h"
#include "core/tick.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

constexpr int kTimeout = 5;  // ticks: 500 ms

struct Pacings {
  const char* name;
  bool fast;
};
constexpr Pacings kPacings[] = {{"tick", false}, {"fast", true}};

// One exchange on a fake port in virtual milliseconds: the tick pacing steps every 100 ms, fast
// exchange every millisecond; characters arrive when they are due.
struct PieceRig {
  explicit PieceRig(bool fast) {
    program.setMessageSink(&sink);
    port.settings().Baud = 9600;
    if (fast) exchange.setFastPacing(FastExchangeSettings{});
    this->fast = fast;
  }

  // Begins, sends the request and lets time run until the exchange has an answer or timed out;
  // `pieces` arrive at their times (ms after sending).
  std::optional<Answer> exchangeOnce(Family family, ModbusMode mode, const std::string& request,
                                     const std::vector<std::pair<int, Bytes>>& pieces) {
    exchange.FamilyCode = family;
    exchange.CommMode = mode;
    nextRequest = request;
    // The line may settle first.
    for (int i = 0; i < 100000 && !started; ++i) stepOnce();
    if (!started) return std::nullopt;
    started = false;
    sentAt = nowMs;
    due = pieces;
    for (int i = 0; i < 100000; ++i) {
      stepOnce();
      if (answer || timedOut) break;
    }
    timedOut = false;
    return std::exchange(answer, std::nullopt);
  }

  void stepOnce() {
    ++nowMs;
    for (auto it = due.begin(); it != due.end();) {
      if (sentAt + it->first <= nowMs) {
        port.arrive(it->second);
        it = due.erase(it);
      } else {
        ++it;
      }
    }
    if (!fast && nowMs % kTickIntervalMs != 0) return;
    exchange.advanceTo(nowMs);
    ExchangeStep step = exchange.step(kTimeout);
    if (step.answer) answer = step.answer;
    if (step.turn == ExchangeStep::Turn::TimedOut) timedOut = true;
    if (step.turn == ExchangeStep::Turn::Start && exchange.begin() == Exchange::Opening::Opened) {
      started = exchange.send(nextRequest);
      if (!started) exchange.abandon();
    }
  }

  Program program;
  RecordingSink sink;
  FakeSerialPort port;
  Exchange exchange{program, port};
  bool fast = false;
  std::int64_t nowMs = 0;
  std::int64_t sentAt = 0;
  std::vector<std::pair<int, Bytes>> due;
  std::string nextRequest;
  bool started = false;
  bool timedOut = false;
  std::optional<Answer> answer;
};

struct Framed {
  const char* name;
  Family family;
  ModbusMode mode;
  std::string request;
  Bytes answer;
};

std::vector<Framed> Answers() {
  return {
      {"W RTU", Family::W, ModbusMode::Rtu, "010302000001", RtuFrame(ModbusMessage(0x03, {10}))},
      {"W RTU block", Family::W, ModbusMode::Rtu, "010302000003",
       RtuFrame(ModbusMessage(0x03, {10, 0x0103, 0x0203}))},
      {"K ASCII", Family::K, ModbusMode::Ascii, "010302000001",
       AsciiFrame(ModbusMessage(0x03, {10}))},
      {"G", Family::G, ModbusMode::Rtu, "Q\003\0010100", TextBytes("Q\003\00601001234")},
  };
}

// Split at every position, with pauses a USB adapter or a device server makes: one answer, whole.
TEST(AnswersInPieces, APieceIsNeverAnAnswerOfItsOwn) {
  for (const Pacings& pacing : kPacings) {
    for (const Framed& f : Answers()) {
      for (int pauseMs : {5, 20, 60}) {
        for (std::size_t at = 1; at < f.answer.size(); ++at) {
          SCOPED_TRACE(std::string(pacing.name) + " " + f.name + " pause " +
                       std::to_string(pauseMs) + " split at " + std::to_string(at));
          PieceRig rig(pacing.fast);
          const Bytes head(f.answer.begin(), f.answer.begin() + static_cast<long>(at));
          const Bytes tail(f.answer.begin() + static_cast<long>(at), f.answer.end());
          const std::optional<Answer> answer =
              rig.exchangeOnce(f.family, f.mode, f.request, {{20, head}, {20 + pauseMs, tail}});
          ASSERT_TRUE(answer);
          EXPECT_EQ(answer->received, f.answer);
          EXPECT_TRUE(CheckAnswer(*answer, 0).isGood());
        }
      }
    }
  }
}

// The adversarial case: a drive whose answers come late, the first piece before the time-out and
// the rest after it, so that the rest and the next answer's head could make a frame. Every answer
// taken is the one to its own request or fails its check; none holds another request's value.
TEST(AnswersInPieces, TheRestOfALateAnswerNeverJoinsTheNext) {
  for (const Pacings& pacing : kPacings) {
    SCOPED_TRACE(pacing.name);
    PieceRig rig(pacing.fast);
    int good = 0;
    for (std::uint16_t value = 1; value <= 20; ++value) {
      const std::string request = "0103020" + std::to_string(value % 10) + "0001";
      const Bytes whole = RtuFrame(ModbusMessage(0x03, {value}));
      const Bytes head(whole.begin(), whole.begin() + 3);
      const Bytes tail(whole.begin() + 3, whole.end());
      // The head before the time-out, the rest 100 ms after it; the next request's answer comes in
      // time.
      const std::optional<Answer> answer =
          rig.exchangeOnce(Family::W, ModbusMode::Rtu, request, {{30, head}, {650, tail}});
      if (!answer) continue;
      const CheckedAnswer checked = CheckAnswer(*answer, 0);
      if (!checked.isGood()) continue;
      ++good;
      EXPECT_EQ(checked.message.registerAt(0), value) << "request " << value;
    }
    EXPECT_EQ(good, 0);  // every answer is late: none is taken
  }
}

// A broken answer (wrong CRC) settles the line: the next request waits one time-out length of
// quiet, and what arrives meanwhile is dropped.
TEST(AnswersInPieces, ABrokenAnswerSettlesTheLineBeforeTheNextRequest) {
  for (const Pacings& pacing : kPacings) {
    SCOPED_TRACE(pacing.name);
    PieceRig rig(pacing.fast);
    Bytes spoilt = RtuFrame(ModbusMessage(0x03, {7}));
    spoilt.back() ^= 0x01;
    const std::optional<Answer> broken =
        rig.exchangeOnce(Family::W, ModbusMode::Rtu, "010302000001", {{20, spoilt}});
    ASSERT_TRUE(broken);
    EXPECT_FALSE(CheckAnswer(*broken, 0).isGood());
    const std::int64_t brokenAt = rig.nowMs;
    // A stray answer during the settle is dropped; the next request's own answer is taken.
    rig.port.arrive(RtuFrame(ModbusMessage(0x03, {99})));
    const std::optional<Answer> next = rig.exchangeOnce(Family::W, ModbusMode::Rtu, "010302000001",
                                                        {{20, RtuFrame(ModbusMessage(0x03, {8}))}});
    ASSERT_TRUE(next);
    EXPECT_EQ(CheckAnswer(*next, 0).message.registerAt(0), 8);
    EXPECT_GE(rig.sentAt - brokenAt, kTimeout * kTickIntervalMs);
  }
}

}  // namespace
