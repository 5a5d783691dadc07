// What a hostile or broken server can send, as deterministic mutations of recorded server bytes:
// the Telnet side of an RFC 2217 port and a Modbus TCP gateway's frames, each read through the
// exchange as the program reads them. Nothing may crash or grow without bound, and every answer
// is judged an error or is the right answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "comm/answer.h"
#include "comm/exchange.h"
#include "comm/framing.h"
#include "comm/telnet_com_port.h"
#include "core/program.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

constexpr std::uint8_t kIac = 0xFF;
constexpr int kTimeout = 5;

// The same numbers on every run and every machine.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  std::size_t below(std::size_t n) { return n == 0 ? 0 : engine_() % n; }
  std::uint8_t byte() { return static_cast<std::uint8_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

void InsertAt(Bytes& bytes, std::size_t at, const Bytes& what) {
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at, bytes.size())),
               what.begin(), what.end());
}

// What the exchange made of one answer: nothing (it never completed), an error, or good with
// its message.
struct Outcome {
  bool answered = false;
  CheckedAnswer checked;
};

// One request on a fresh exchange, the bytes delivered in random batches, the exchange stepped
// until its answer is judged or its wait runs out. The receive buffer stays within its limit.
Outcome Exchanged(Program& program, Carrier carrier, Family family, ModbusMode mode,
                  const std::string& request, const Bytes& bytes, Dice& dice) {
  FakeSerialPort port;
  port.carrierKind = carrier;
  Exchange exchange(program, port);
  exchange.FamilyCode = family;
  exchange.CommMode = mode;
  Outcome outcome;
  if (exchange.begin() != Exchange::Opening::Opened || !exchange.send(request)) {
    ADD_FAILURE() << "the exchange did not start";
    return outcome;
  }
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t n = 1 + dice.below(bytes.size() - at);
    port.arrive(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + n)));
    at += n;
    EXPECT_LE(exchange.rxPos(), Exchange::kLengthLimit);
  }
  for (int tick = 0; tick <= kTimeout + 1; ++tick) {
    const ExchangeStep step = exchange.step(kTimeout);
    if (step.answer) {
      outcome.answered = true;
      outcome.checked = CheckAnswer(*step.answer, 0);
      break;
    }
    if (step.turn == ExchangeStep::Turn::TimedOut) break;
  }
  return outcome;
}

// A family K drive's answer to a read of two registers, in Modbus ASCII, and its message.
const std::string kAsciiRequest = "010321000002";
Bytes AsciiAnswer() { return AsciiFrame(ModbusMessage(0x03, {0x000A, 0x1770})); }

// The start of a session with ser2net as recorded: its offers, its agreement to COM port
// control and its answers to the four settings; then the drive's answer, FFh doubled.
Bytes RecordedTelnetSession() {
  Bytes session = {0xFF, 0xFB, 0x03, 0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x01, 0xFF, 0xFE, 0x01, 0xFF,
                   0xFD, 0x00, 0xFF, 0xFB, 0x00, 0xFF, 0xFD, 0x2C, 0xFF, 0xFA, 0x2C, 0x65, 0x00,
                   0x00, 0x25, 0x80, 0xFF, 0xF0, 0xFF, 0xFA, 0x2C, 0x66, 0x07, 0xFF, 0xF0, 0xFF,
                   0xFA, 0x2C, 0x67, 0x01, 0xFF, 0xF0, 0xFF, 0xFA, 0x2C, 0x68, 0x02, 0xFF, 0xF0};
  const Bytes answer = TelnetComPort::Escape(AsciiAnswer());
  session.insert(session.end(), answer.begin(), answer.end());
  return session;
}

// What a Telnet server may do to the stream: each mutation is one of these at a random place.
using Mutation = std::function<void(Bytes&, Dice&)>;

const std::vector<std::pair<const char*, Mutation>>& TelnetMutations() {
  static const std::vector<std::pair<const char*, Mutation>> mutations = {
      {"IAC flood",
       [](Bytes& b, Dice& d) {
         InsertAt(b, d.below(b.size() + 1), Bytes(1 + d.below(600), kIac));
       }},
      {"option command",
       [](Bytes& b, Dice& d) {
         InsertAt(b, d.below(b.size() + 1),
                  {kIac, static_cast<std::uint8_t>(0xFB + d.below(4)), d.byte()});
       }},
      {"sub-negotiation without an end",
       [](Bytes& b, Dice& d) {
         Bytes start = {kIac, 0xFA, 0x2C};
         for (std::size_t n = d.below(40); n > 0; --n) start.push_back(d.byte());
         InsertAt(b, d.below(b.size() + 1), start);
       }},
      {"sub-negotiation of another option",
       [](Bytes& b, Dice& d) {
         InsertAt(b, d.below(b.size() + 1), {kIac, 0xFA, d.byte(), d.byte(), kIac, 0xF0});
       }},
      {"no-operation",
       [](Bytes& b, Dice& d) {
         InsertAt(b, d.below(b.size() + 1), {kIac, 0xF1});
       }},
      {"cut short", [](Bytes& b, Dice& d) { b.resize(d.below(b.size() + 1)); }},
      {"a piece twice",
       [](Bytes& b, Dice& d) {
         const std::size_t from = d.below(b.size());
         const std::size_t n = d.below(b.size() - from + 1);
         const Bytes piece(b.begin() + static_cast<std::ptrdiff_t>(from),
                           b.begin() + static_cast<std::ptrdiff_t>(from + n));
         InsertAt(b, from + n, piece);
       }},
      {"a command cut at the end", [](Bytes& b, Dice&) { b.push_back(kIac); }},
  };
  return mutations;
}

TEST(NetworkInputFuzz, TelnetStreamsGiveNoWrongAnswerAndStayBounded) {
  Program program;
  RecordingSink sink;
  program.setMessageSink(&sink);
  Dice dice(20261213);
  const Bytes recorded = RecordedTelnetSession();
  const Bytes truth = AsciiAnswer();
  const CheckedAnswer right = CheckAnswer(
      BuildAnswer(truth, Family::K, ModbusMode::Ascii, kAsciiRequest, Carrier::SerialLine, {}), 0);
  ASSERT_TRUE(right.isGood());
  const auto& mutations = TelnetMutations();
  int good = 0, errors = 0, unanswered = 0;
  for (int run = 0; run < 50000; ++run) {
    Bytes stream = recorded;
    std::string applied;
    for (std::size_t n = 1 + dice.below(3); n > 0; --n) {
      const auto& [name, mutate] = mutations[dice.below(mutations.size())];
      mutate(stream, dice);
      applied += std::string(name) + "; ";
    }
    TelnetComPort telnet;
    Bytes data, reply;
    for (std::size_t at = 0; at < stream.size();) {
      const std::size_t n = 1 + dice.below(stream.size() - at);
      const TelnetComPort::Decoded decoded =
          telnet.receive(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                               stream.begin() + static_cast<std::ptrdiff_t>(at + n)));
      data.insert(data.end(), decoded.data.begin(), decoded.data.end());
      reply.insert(reply.end(), decoded.reply.begin(), decoded.reply.end());
      at += n;
    }
    // Each option is refused once a direction, whatever the server repeats.
    ASSERT_LE(data.size(), stream.size()) << applied;
    ASSERT_LE(reply.size(), 2u * 256 * 3 + 3) << applied;
    const Outcome outcome = Exchanged(program, Carrier::SerialLine, Family::K, ModbusMode::Ascii,
                                      kAsciiRequest, data, dice);
    if (!outcome.answered) {
      ++unanswered;
    } else if (outcome.checked.isGood()) {
      ++good;
      ASSERT_EQ(outcome.checked.message, right.message) << applied;
    } else {
      ++errors;
    }
  }
  // The mutations reach every outcome, so the checks above had something to check.
  EXPECT_GT(good, 1000);
  EXPECT_GT(errors, 1000);
  EXPECT_GT(unanswered, 1000);
}

// A gateway's answer to a read of two registers of unit 1, and what it may do to its frames.
const std::string kMbapRequest = "010321000002";

TEST(NetworkInputFuzz, ModbusTcpFramesGiveNoWrongAnswerAndStayBounded) {
  Program program;
  RecordingSink sink;
  program.setMessageSink(&sink);
  Dice dice(20261214);
  const Bytes message = ModbusMessage(0x03, {0x000A, 0x1770});
  const auto setLength = [](Bytes& b, std::size_t length) {
    if (b.size() < 6) return;
    b[4] = static_cast<std::uint8_t>(length >> 8);
    b[5] = static_cast<std::uint8_t>(length & 0xFF);
  };
  const std::vector<std::pair<const char*, std::function<void(Bytes&, std::uint16_t)>>> mutations =
      {
          {"length 0", [&](Bytes& b, std::uint16_t) { setLength(b, 0); }},
          {"length 65535", [&](Bytes& b, std::uint16_t) { setLength(b, 65535); }},
          {"length any", [&](Bytes& b, std::uint16_t) { setLength(b, dice.below(70)); }},
          {"wrong transaction id",
           [&](Bytes& b, std::uint16_t transaction) {
             // Never the request's own: a gateway that names it vouches for the answer.
             const auto other = static_cast<std::uint16_t>(transaction + 1 + dice.below(65535));
             if (b.size() > 1) {
               b[0] = static_cast<std::uint8_t>(other >> 8);
               b[1] = static_cast<std::uint8_t>(other & 0xFF);
             }
           }},
          {"wrong unit id",
           [&](Bytes& b, std::uint16_t) {
             if (b.size() > 6) b[6] = static_cast<std::uint8_t>(b[6] + 1 + dice.below(255));
           }},
          {"protocol id not 0",
           [&](Bytes& b, std::uint16_t) {
             if (b.size() > 3) b[3] = static_cast<std::uint8_t>(1 + dice.below(255));
           }},
          {"cut short", [&](Bytes& b, std::uint16_t) { b.resize(dice.below(b.size() + 1)); }},
          {"an earlier request's answer first",
           [&](Bytes& b, std::uint16_t transaction) {
             const Bytes stale =
                 MbapFrame(static_cast<std::uint16_t>(transaction - 1 - dice.below(5)),
                           ModbusMessage(0x03, {dice.byte(), dice.byte()}));
             InsertAt(b, 0, stale);
           }},
          {"noise before",
           [&](Bytes& b, std::uint16_t) {
             Bytes noise;
             for (std::size_t n = 1 + dice.below(80); n > 0; --n) noise.push_back(dice.byte());
             InsertAt(b, 0, noise);
           }},
      };
  int good = 0, errors = 0, unanswered = 0;
  for (int run = 0; run < 50000; ++run) {
    // The transaction number the exchange gives its request; the gateway's answer names it.
    FakeSerialPort probe;
    probe.carrierKind = Carrier::ModbusTcp;
    Exchange numbering(program, probe);
    numbering.begin();
    numbering.send(kMbapRequest);
    const Bytes sent = probe.written.at(0);
    numbering.abandon();
    const auto transaction = static_cast<std::uint16_t>((sent[0] << 8 | sent[1]) + 1);

    Bytes frame = MbapFrame(transaction, message);
    std::string applied;
    for (std::size_t n = 1 + dice.below(2); n > 0; --n) {
      const auto& [name, mutate] = mutations[dice.below(mutations.size())];
      mutate(frame, transaction);
      applied += std::string(name) + "; ";
    }
    const Outcome outcome = Exchanged(program, Carrier::ModbusTcp, Family::W, ModbusMode::Rtu,
                                      kMbapRequest, frame, dice);
    if (!outcome.answered) {
      ++unanswered;
    } else if (outcome.checked.isGood()) {
      ++good;
      ASSERT_EQ(outcome.checked.message.data, Bytes({0x00, 0x0A, 0x17, 0x70})) << applied;
      ASSERT_EQ(outcome.checked.message.slave, 1) << applied;
    } else {
      ++errors;
    }
  }
  EXPECT_GT(good, 100);
  EXPECT_GT(errors, 1000);
  EXPECT_GT(unanswered, 1000);
}

}  // namespace
