#include "comm/framing_modbus.h"

#include <algorithm>

#include "comm/checksums.h"
#include "comm/framing_parts.h"

namespace {

constexpr std::size_t kMaxAsciiRequestBytes = 63;
constexpr std::size_t kMaxRtuRequestBytes = 60;
// A gateway puts the message on its line in RTU: the same limit as on the program's own line.
constexpr std::size_t kMaxTcpRequestBytes = kMaxRtuRequestBytes;
// Transaction number, protocol id, length: the bytes before the unit id.
constexpr std::size_t kMbapHeadBytes = 6;

// Address, function and exception code.
constexpr std::size_t kExceptionMessageBytes = 3;

// How the data of a good answer follows from the request, by function code.
enum class ModbusShape {
  Read,         // byte count, then two bytes per register asked for
  ReadOrBytes,  // the same, or one byte per item asked for (the byte read of family K)
  Echo,         // the request's address and value again
  EchoHead,     // the request's address and register count again
};

struct FunctionShape {
  std::uint8_t function;
  ModbusShape shape;
};

constexpr FunctionShape kFunctionShapes[] = {
    {0x03, ModbusShape::Read},
    {0x04, ModbusShape::ReadOrBytes},
    {0x06, ModbusShape::Echo},
    {0x10, ModbusShape::EchoHead},
};

// The rule for a function code; nothing for another function (a request typed by the user).
const FunctionShape* ShapeOf(std::uint8_t function) {
  const auto rule =
      std::find_if(std::begin(kFunctionShapes), std::end(kFunctionShapes),
                   [function](const FunctionShape& f) { return f.function == function; });
  return rule == std::end(kFunctionShapes) ? nullptr : rule;
}

// The data of a good answer as the message keeps it, or nothing when its shape does not fit the
// request. `request` and `answer` are the bytes after the function code.
std::optional<Bytes> ModbusData(std::uint8_t function, const Bytes& request, const Bytes& answer) {
  const FunctionShape* rule = ShapeOf(function);
  // Another function: the frame is all that can be checked.
  if (rule == nullptr) return answer;
  switch (rule->shape) {
    case ModbusShape::Read:
    case ModbusShape::ReadOrBytes: {
      if (answer.empty() || answer.size() != 1U + answer[0]) return std::nullopt;
      if (request.size() >= 4) {
        const std::size_t asked = request[2] * 256U + request[3];
        const bool bytes = rule->shape == ModbusShape::ReadOrBytes && answer[0] == asked;
        if (answer[0] != 2 * asked && !bytes) return std::nullopt;
      }
      return Bytes(answer.begin() + 1, answer.end());
    }
    case ModbusShape::Echo:
      if (answer != request) return std::nullopt;
      return answer;
    case ModbusShape::EchoHead:
      if (answer.size() != 4 || request.size() < 4 ||
          !std::equal(answer.begin(), answer.end(), request.begin())) {
        return std::nullopt;
      }
      return answer;
  }
  return std::nullopt;
}

// The bytes of the answer's message (address to data, without the checksum), as far as the
// request and the answer's function and byte count (when they have arrived) tell them.
std::optional<std::size_t> ExpectedMessageBytes(const Bytes& request,
                                                std::optional<std::uint8_t> function,
                                                std::optional<std::uint8_t> byteCount) {
  if (function && (*function & 0x80) != 0) return kExceptionMessageBytes;
  if (request.size() < 2) return std::nullopt;
  const FunctionShape* rule = ShapeOf(request[1]);
  if (rule == nullptr) return std::nullopt;
  switch (rule->shape) {
    case ModbusShape::Read:
      if (request.size() < 6) return std::nullopt;
      return 3 + 2 * (request[4] * 256U + request[5]);
    case ModbusShape::ReadOrBytes:
      // Two bytes per register or one per item: only the byte count tells.
      if (!byteCount) return std::nullopt;
      return 3U + *byteCount;
    case ModbusShape::Echo:
      return request.size();
    case ModbusShape::EchoHead:
      return 6;
  }
  return std::nullopt;
}

// What the two modes share: the message shapes. A mode adds its frame around the message.
class ModbusFraming : public FramingUnit {
 public:
  std::optional<std::size_t> expectedAnswerLength(
      std::string_view request, std::span<const std::uint8_t> received) const override {
    const std::optional<std::size_t> message = ExpectedMessageBytes(
        HexTextToBytes(request), messageByte(received, 1), messageByte(received, 2));
    if (!message) return std::nullopt;
    return frameLength(*message);
  }

  CheckedAnswer check(const Answer& answer, int languageIndex) const override {
    const std::optional<Bytes> frame = verifiedMessage(answer);
    if (!frame || frame->size() < 2) return InvalidAnswer(languageIndex);
    const Bytes request = HexTextToBytes(answer.request);

    AnswerMessage message;
    message.slave = (*frame)[0];
    message.function = (*frame)[1];
    const Bytes data(frame->begin() + 2, frame->end());
    if (!request.empty() && message.slave != request[0]) return InvalidAnswer(languageIndex);
    if (request.size() >= 2 && (message.function & 0x7F) != request[1]) {
      return InvalidAnswer(languageIndex);
    }

    if ((message.function & 0x80) != 0) {
      if (data.size() != 1) return InvalidAnswer(languageIndex);
      message.data = data;
      CheckedAnswer checked;
      checked.verdict.kind = AnswerVerdict::Kind::ModbusException;
      checked.verdict.exceptionCode = data[0];
      checked.verdict.text = ModbusExceptionText(data[0], languageIndex);
      checked.message = std::move(message);
      return checked;
    }
    const Bytes requestData(request.size() > 2 ? request.begin() + 2 : request.end(),
                            request.end());
    std::optional<Bytes> read = ModbusData(message.function, requestData, data);
    if (!read) return InvalidAnswer(languageIndex);
    message.data = std::move(*read);
    return GoodAnswer(std::move(message));
  }

 protected:
  // Address, function and data of an answer whose frame and checksum are right.
  virtual std::optional<Bytes> verifiedMessage(const Answer& answer) const = 0;
  // The message's byte at `index` once it has arrived.
  virtual std::optional<std::uint8_t> messageByte(std::span<const std::uint8_t> received,
                                                  std::size_t index) const = 0;
  // The length on the line of a message of n bytes.
  virtual std::size_t frameLength(std::size_t n) const = 0;
};

class ModbusAscii final : public ModbusFraming {
 public:
  std::optional<Frame> frame(std::string_view request) const override {
    const Bytes bytes = HexTextToBytes(request);
    if (bytes.size() > kMaxAsciiRequestBytes) return std::nullopt;
    Frame frame;
    frame.text = ":" + std::string(request) +
                 NumberToText(ComputeLrc(bytes.data(), bytes.size()), 16, 2) + "\r\n";
    frame.bytes = TextBytes(frame.text);
    return frame;
  }

  AnswerEnd answerEnd() const override { return AnswerEnd::LineFeed; }

  std::string answerText(const Bytes& received) const override {
    return CharactersUpToZero(received);
  }

 protected:
  std::optional<Bytes> verifiedMessage(const Answer& answer) const override {
    const Bytes& received = answer.received;
    const std::size_t size = received.size();
    if (size < 3 || received[0] != ':' || received[size - 2] != '\r' ||
        received[size - 1] != '\n') {
      return std::nullopt;
    }
    const std::string digits(received.begin() + 1, received.end() - 2);
    if (digits.size() % 2 != 0 || !AllUpperHex(digits)) return std::nullopt;
    Bytes bytes = HexTextToBytes(digits);
    if (bytes.size() < 2) return std::nullopt;
    const std::size_t n = bytes.size() - 1;
    if (ComputeLrc(bytes.data(), n) != bytes[n]) return std::nullopt;
    bytes.pop_back();
    return bytes;
  }

  std::optional<std::uint8_t> messageByte(std::span<const std::uint8_t> received,
                                          std::size_t index) const override {
    // ":" then two hex digits per byte.
    const std::size_t at = 1 + 2 * index;
    if (received.size() < at + 2) return std::nullopt;
    const char high = static_cast<char>(received[at]);
    const char low = static_cast<char>(received[at + 1]);
    if (!IsUpperHexDigit(high) || !IsUpperHexDigit(low)) return std::nullopt;
    return HexPairToByte(high, low);
  }

  // ":", two digits per byte and for the LRC, CR LF.
  std::size_t frameLength(std::size_t n) const override { return 1 + 2 * (n + 1) + 2; }
};

class ModbusRtu final : public ModbusFraming {
 public:
  std::optional<Frame> frame(std::string_view request) const override {
    const Bytes bytes = HexTextToBytes(request);
    if (bytes.size() > kMaxRtuRequestBytes) return std::nullopt;
    Frame frame;
    frame.text =
        std::string(request) + NumberToText(ComputeCrc16(bytes.data(), bytes.size()), 16, 4);
    frame.bytes = HexTextToBytes(frame.text);
    return frame;
  }

  AnswerEnd answerEnd() const override { return AnswerEnd::QuietTicks; }

  std::string answerText(const Bytes& received) const override { return BytesToHexText(received); }

 protected:
  std::optional<Bytes> verifiedMessage(const Answer& answer) const override {
    const Bytes& received = answer.received;
    if (received.size() < 4) return std::nullopt;
    const std::size_t n = received.size() - 2;
    const std::uint16_t crc = ComputeCrc16(received.data(), n);  // low byte first
    if (received[n] != (crc >> 8) || received[n + 1] != (crc & 0xFF)) return std::nullopt;
    return Bytes(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(n));
  }

  std::optional<std::uint8_t> messageByte(std::span<const std::uint8_t> received,
                                          std::size_t index) const override {
    if (received.size() <= index) return std::nullopt;
    return received[index];
  }

  // The bytes and the CRC.
  std::size_t frameLength(std::size_t n) const override { return n + 2; }
};

class ModbusTcp final : public ModbusFraming {
 public:
  std::optional<Frame> frame(std::string_view request) const override {
    const Bytes message = HexTextToBytes(request);
    if (message.size() > kMaxTcpRequestBytes) return std::nullopt;
    Frame frame;
    frame.bytes.reserve(kMbapHeadBytes + message.size());
    // The transaction number stays 0 until numberFrame gives it the one it is sent with.
    for (std::size_t value : {std::size_t{0}, std::size_t{0}, message.size()}) {
      frame.bytes.push_back(static_cast<std::uint8_t>(value >> 8));
      frame.bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    frame.bytes.insert(frame.bytes.end(), message.begin(), message.end());
    frame.text = BytesToHexText(frame.bytes);
    return frame;
  }

  void numberFrame(Frame& frame, std::uint16_t number) const override {
    frame.bytes[0] = static_cast<std::uint8_t>(number >> 8);
    frame.bytes[1] = static_cast<std::uint8_t>(number & 0xFF);
    frame.text = BytesToHexText(frame.bytes);
  }

  AnswerEnd answerEnd() const override { return AnswerEnd::HeaderLength; }

  std::string answerText(const Bytes& received) const override { return BytesToHexText(received); }

 protected:
  std::optional<Bytes> verifiedMessage(const Answer& answer) const override {
    const Bytes& received = answer.received;
    const Bytes& sent = answer.sent;
    if (received.size() < kMbapHeadBytes + 2 || sent.size() < kMbapHeadBytes) return std::nullopt;
    if (received[0] != sent[0] || received[1] != sent[1]) return std::nullopt;  // transaction
    if (received[2] != 0 || received[3] != 0) return std::nullopt;              // Modbus
    if (received[4] * 256U + received[5] != received.size() - kMbapHeadBytes) return std::nullopt;
    return Bytes(received.begin() + kMbapHeadBytes, received.end());
  }

  std::optional<std::uint8_t> messageByte(std::span<const std::uint8_t> received,
                                          std::size_t index) const override {
    if (received.size() <= kMbapHeadBytes + index) return std::nullopt;
    return received[kMbapHeadBytes + index];
  }

  std::size_t frameLength(std::size_t n) const override { return kMbapHeadBytes + n; }
};

}  // namespace

const FramingUnit& ModbusAsciiFraming() {
  static const ModbusAscii unit;
  return unit;
}

const FramingUnit& ModbusRtuFraming() {
  static const ModbusRtu unit;
  return unit;
}

const FramingUnit& ModbusTcpFraming() {
  static const ModbusTcp unit;
  return unit;
}
