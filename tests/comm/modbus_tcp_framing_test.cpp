/*
 * Checks the Modbus TCP framing unit: a request gets an MBAP header whose transaction number
 * numberFrame stamps when SendFrame sends it, an answer ends when the header's length is met, and
 * it counts only if transaction, protocol id, unit id, function and byte count match the request.
 * Test answers are built with MbapFrame from the transaction read back out of the framed request,
 * then run through BuildAnswer and CheckAnswer. The last test pins which families FramingOf routes
 * through this unit and the bilingual refusal for the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/framing.h"
#include "comm/framing_modbus.h"
#include "comm/send_frame.h"
#include "core/traffic.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"

namespace {

using Kind = AnswerVerdict::Kind;

std::uint16_t TransactionOf(const Bytes& frame) {
  // High byte first; at() throws on a frame shorter than two bytes.
  return static_cast<std::uint16_t>(frame.at(0) << 8 | frame.at(1));
}

// The status read of family K: unit 1, eleven registers from 2100h.
const std::string kStatusRequest = "01032100000B";

struct AnswerCase {
  const char* name;
  std::string request;
  // The answer's parts, the transaction number as an offset from the request's.
  int transactionOffset;
  // Unit id, function and data after the header, with no checksum.
  Bytes message;
  // The MBAP protocol id; 0 is Modbus, any other value makes the answer Invalid.
  std::uint16_t protocol;
  Kind verdict;
};

TEST(ModbusTcpFraming, AnAnswerCountsOnlyWithItsRequestsTransactionUnitAndFunction) {
  const std::vector<AnswerCase> cases = {
      {"good read", "010321000002", 0, {0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B}, 0, Kind::Good},
      {"good write echo", "010620010001", 0, {0x01, 0x06, 0x20, 0x01, 0x00, 0x01}, 0, Kind::Good},
      {"exception", "010321000002", 0, {0x01, 0x83, 0x02}, 0, Kind::ModbusException},
      {"wrong transaction: an earlier request's late answer",
       "010321000002",
       -1,
       {0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B},
       0,
       Kind::Invalid},
      {"wrong unit id",
       "010321000002",
       0,
       {0x02, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B},
       0,
       Kind::Invalid},
      {"wrong function",
       "010321000002",
       0,
       {0x01, 0x04, 0x04, 0x00, 0x0A, 0x00, 0x0B},
       0,
       Kind::Invalid},
      {"not Modbus (protocol id 1)",
       "010321000002",
       0,
       {0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B},
       1,
       Kind::Invalid},
      {"byte count against registers asked",
       "010321000002",
       0,
       {0x01, 0x03, 0x02, 0x00, 0x0A},
       0,
       Kind::Invalid},
  };
  const FramingUnit& unit = ModbusTcpFraming();
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Frame> frame = unit.frame(c.request);
    ASSERT_TRUE(frame);
    // frame leaves transaction 0 here, so an offset of -1 becomes 65535 after the uint16 cast.
    const std::uint16_t transaction = TransactionOf(frame->bytes);
    const Bytes received = MbapFrame(static_cast<std::uint16_t>(transaction + c.transactionOffset),
                                     c.message, c.protocol);
    EXPECT_TRUE(EndsAnswer(unit.answerEnd(), received));
    // The sent frame goes in last so the check can compare the answer's transaction with the
    // request's.
    const Answer answer = BuildAnswer(received, Family::K, ModbusMode::Ascii, c.request,
                                      Carrier::ModbusTcp, frame->bytes);
    const CheckedAnswer checked = CheckAnswer(answer, 0);
    EXPECT_EQ(checked.verdict.kind, c.verdict);
    if (c.verdict == Kind::Good) {
      // A good answer's slave is the unit id, the message's first byte.
      EXPECT_EQ(checked.message.slave, c.message[0]);
    }
  }
}

// What is cut short or says a length it does not have is no answer, however it ends.
TEST(ModbusTcpFraming, ShortOrMismeasuredFramesAreInvalid) {
  const FramingUnit& unit = ModbusTcpFraming();
  const std::string request = "010321000001";
  const Frame frame = *unit.frame(request);
  // Six header bytes, then unit 1, function 03, byte count 2 and one register: 11 bytes.
  const Bytes good = MbapFrame(TransactionOf(frame.bytes), {0x01, 0x03, 0x02, 0x00, 0x0A});
  const struct {
    const char* name;
    Bytes received;
  } cases[] = {
      {"nothing", {}},
      {"half a header", Bytes(good.begin(), good.begin() + 4)},
      {"header and unit id only", Bytes(good.begin(), good.begin() + 7)},
      {"one byte missing", Bytes(good.begin(), good.end() - 1)},
      {"one byte too many",
       [&] {
         // One byte beyond what the header's length field says.
         Bytes more = good;
         more.push_back(0x00);
         return more;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = BuildAnswer(c.received, Family::W, ModbusMode::Rtu, request,
                                      Carrier::ModbusTcp, frame.bytes);
    EXPECT_EQ(CheckAnswer(answer, 0).verdict.kind, Kind::Invalid);
  }
  const Answer whole =
      BuildAnswer(good, Family::W, ModbusMode::Rtu, request, Carrier::ModbusTcp, frame.bytes);
  // The uncut frame is Good, so each Invalid above comes from the cut or the extra byte alone.
  EXPECT_EQ(CheckAnswer(whole, 0).verdict.kind, Kind::Good);
}

// The header before the message, the length in it, no checksum; framing has no side effect, and
// a request gets its transaction number when it is sent, a new one for every request; the
// answer's length follows from the request as on a serial line.
TEST(ModbusTcpFraming, FramesEndsAndMeasuresLikeTheSerialUnits) {
  const FramingUnit& unit = ModbusTcpFraming();
  const Bytes message{0x01, 0x03, 0x21, 0x00, 0x00, 0x0B};
  std::optional<Frame> framed = unit.frame(kStatusRequest);
  ASSERT_TRUE(framed);
  EXPECT_EQ(framed->bytes, MbapFrame(0, message));
  EXPECT_EQ(unit.frame(kStatusRequest)->bytes, framed->bytes);  // measuring takes no number
  // Rewrites the transaction in place and keeps text in step with the bytes.
  unit.numberFrame(*framed, 0x1234);
  EXPECT_EQ(framed->bytes, MbapFrame(0x1234, message));
  EXPECT_EQ(framed->text, BytesToHexText(framed->bytes));

  FakeSerialPort port;
  // With a Modbus TCP carrier SendFrame frames through this unit and numbers each request.
  port.carrierKind = Carrier::ModbusTcp;
  ASSERT_TRUE(port.open());
  const TrafficList traffic;
  const std::optional<Frame> first =
      SendFrame(kStatusRequest, port, Family::W, ModbusMode::Rtu, traffic);
  const std::optional<Frame> second =
      SendFrame(kStatusRequest, port, Family::W, ModbusMode::Rtu, traffic);
  ASSERT_TRUE(first && second);
  // Each send takes the next number, wrapping through the uint16 cast, and both frames reach the
  // port in order.
  EXPECT_EQ(TransactionOf(second->bytes),
            static_cast<std::uint16_t>(TransactionOf(first->bytes) + 1));
  EXPECT_EQ(port.written, (std::vector<Bytes>{first->bytes, second->bytes}));

  EXPECT_EQ(unit.answerEnd(), AnswerEnd::HeaderLength);
  const Bytes answer = MbapFrame(1, StatusRegisters({0x0001}, 11));
  for (std::size_t n = 1; n <= answer.size(); ++n) {
    EXPECT_EQ(EndsAnswer(AnswerEnd::HeaderLength, std::span(answer.data(), n)), n == answer.size())
        << "after " << n;
  }
  // Six header bytes, unit, function and byte count, then 2 × 11 register bytes: 31.
  EXPECT_EQ(unit.expectedAnswerLength(kStatusRequest, {}), 6 + 3 + 22u);
  // Once function 83h has arrived the exception's length follows, 6 + 3 = 9, before its code is
  // there.
  EXPECT_EQ(unit.expectedAnswerLength("010321000001", MbapFrame(1, {0x01, 0x83})), 9u);
  EXPECT_EQ(unit.answerText({0x00, 0x01, 0xAB}), "0001AB");

  EXPECT_TRUE(unit.frame(std::string(120, '0')));
  EXPECT_FALSE(unit.frame(std::string(122, '0')));  // 61 bytes: more than a gateway's line takes
}

// The Modbus families go through a gateway by one unit, whatever their mode; the others cannot.
TEST(ModbusTcpFraming, ChosenByTheCarrierForTheModbusFamiliesOnly) {
  // Each Modbus family maps to the one TCP unit in both modes, and to the shared RTU unit on a
  // serial line.
  for (Family family : {Family::K, Family::W, Family::x, Family::J}) {
    SCOPED_TRACE(LetterOf(family));
    EXPECT_TRUE(CarrierTakes(Carrier::ModbusTcp, family));
    EXPECT_EQ(&FramingOf(family, ModbusMode::Ascii, Carrier::ModbusTcp), &ModbusTcpFraming());
    EXPECT_EQ(&FramingOf(family, ModbusMode::Rtu, Carrier::ModbusTcp), &ModbusTcpFraming());
    EXPECT_EQ(&FramingOf(family, ModbusMode::Rtu, Carrier::SerialLine), &ModbusRtuFraming());
  }
  for (Family family : {Family::X, Family::Q, Family::G}) {
    SCOPED_TRACE(LetterOf(family));
    EXPECT_FALSE(CarrierTakes(Carrier::ModbusTcp, family));
    EXPECT_TRUE(CarrierTakes(Carrier::SerialLine, family));
    // An empty refusal means the carrier takes the family; the last argument picks the language, 0
    // English and 1 Chinese.
    EXPECT_EQ(CarrierRefusal(Carrier::SerialLine, family, 0), "");
  }
  EXPECT_EQ(CarrierRefusal(Carrier::ModbusTcp, Family::X, 0),
            "Series X does not speak Modbus and cannot go through a Modbus TCP gateway "
            "(modbus-tcp://): lead the COM port to a device, socket:// or rfc2217://.");
  EXPECT_EQ(CarrierRefusal(Carrier::ModbusTcp, Family::G, 1),
            "G 系列不使用 Modbus 協定，無法經由 Modbus TCP 閘道 (modbus-tcp://) "
            "通訊：請將通訊埠對應到裝置、socket:// 或 rfc2217://。");
  EXPECT_EQ(CarrierRefusal(Carrier::ModbusTcp, Family::K, 0), "");
}

}  // namespace
