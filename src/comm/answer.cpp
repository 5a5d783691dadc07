#include "comm/answer.h"

#include <algorithm>
#include <optional>

#include "comm/checksums.h"
#include "comm/families.h"
#include "core/text.h"

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';

const Text kExceptionPrefix = {"Communicaton Error!!! Error Code=", "通訊錯誤!!! 錯誤碼="};
const Text kExceptionTexts[] = {
    {"Illegal command code", "非法命令碼"},
    {"Illegal data address", "非法資料位址"},
    {"Illegal data value", "非法資料值"},
    {"Slave device failure", "命令失效"},
};
const Text kExceptionNotDefined = {"Communicaton Error!!! Error Code not defined!",
                                   "通訊錯誤!!! 錯誤碼未定義!"};
const Text kErrorAnswer = {"Communicaton Error!!!", "通訊錯誤!!!"};
const Text kInvalidAnswer = {"Communicaton Error!!! Invalid answer!", "通訊錯誤!!! 回應資料無效!"};

CheckedAnswer Judged(AnswerVerdict::Kind kind, const Text& text, int languageIndex,
                     AnswerMessage message = {}) {
  CheckedAnswer checked;
  checked.verdict.kind = kind;
  checked.verdict.text = Pick(text, languageIndex);
  checked.message = std::move(message);
  return checked;
}

CheckedAnswer Invalid(int languageIndex) {
  return Judged(AnswerVerdict::Kind::Invalid, kInvalidAnswer, languageIndex);
}

CheckedAnswer Good(AnswerMessage message) {
  CheckedAnswer checked;
  checked.message = std::move(message);
  return checked;
}

bool AllUpperHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsUpperHexDigit);
}

bool AllDecimal(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::uint32_t DecimalOf(std::string_view digits) {
  std::uint32_t value = 0;
  for (const char c : digits) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  return value;
}

// ---- Modbus ------------------------------------------------------------------------------------

// Address, function and data of a Modbus answer whose frame and checksum are right.
std::optional<Bytes> VerifiedModbusFrame(const Bytes& received, ModbusMode mode) {
  if (mode == ModbusMode::Rtu) {
    if (received.size() < 4) return std::nullopt;
    const std::size_t n = received.size() - 2;
    const std::uint16_t crc = ComputeCrc16(received.data(), n);  // low byte first
    if (received[n] != (crc >> 8) || received[n + 1] != (crc & 0xFF)) return std::nullopt;
    return Bytes(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(n));
  }
  const std::size_t size = received.size();
  if (size < 3 || received[0] != ':' || received[size - 2] != '\r' || received[size - 1] != '\n') {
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

// The data of a good answer as the message keeps it, or nothing when its shape does not fit the
// request. `request` and `answer` are the bytes after the function code.
std::optional<Bytes> ModbusData(std::uint8_t function, const Bytes& request, const Bytes& answer) {
  const auto rule =
      std::find_if(std::begin(kFunctionShapes), std::end(kFunctionShapes),
                   [function](const FunctionShape& f) { return f.function == function; });
  // Another function (a request typed by the user): the frame is all that can be checked.
  if (rule == std::end(kFunctionShapes)) return answer;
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

CheckedAnswer CheckModbusAnswer(const Answer& answer, int languageIndex) {
  const std::optional<Bytes> frame = VerifiedModbusFrame(answer.received, answer.mode);
  if (!frame || frame->size() < 2) return Invalid(languageIndex);
  const Bytes request = HexTextToBytes(answer.request);

  AnswerMessage message;
  message.slave = (*frame)[0];
  message.function = (*frame)[1];
  const Bytes data(frame->begin() + 2, frame->end());
  if (!request.empty() && message.slave != request[0]) return Invalid(languageIndex);
  if (request.size() >= 2 && (message.function & 0x7F) != request[1]) return Invalid(languageIndex);

  if ((message.function & 0x80) != 0) {
    if (data.size() != 1) return Invalid(languageIndex);
    message.data = data;
    CheckedAnswer checked;
    checked.verdict.kind = AnswerVerdict::Kind::ModbusException;
    checked.verdict.exceptionCode = data[0];
    checked.verdict.text = ModbusExceptionText(data[0], languageIndex);
    checked.message = std::move(message);
    return checked;
  }
  const Bytes requestData(request.size() > 2 ? request.begin() + 2 : request.end(), request.end());
  std::optional<Bytes> read = ModbusData(message.function, requestData, data);
  if (!read) return Invalid(languageIndex);
  message.data = std::move(*read);
  return Good(std::move(message));
}

// ---- X and Q -----------------------------------------------------------------------------------

// The fields of a good X/Q answer whose length the command fixes: a fixed count of characters,
// plus the request's own data where the answer repeats it (08 repeats the parameter address).
struct CharacterAnswerLength {
  std::string_view command;
  std::size_t characters;
  bool plusRequestData;
};

constexpr CharacterAnswerLength kCharacterAnswerLengths[] = {
    {"09", 34, false},  // the status fields, error number to counter
    {"08", 4, true},    // the parameter read: its address again and the value
};

// The error form of a command: 8 added to its first digit ("09" comes back as "89").
std::string ErrorForm(std::string_view command) {
  std::string error(command);
  if (!error.empty()) error[0] = static_cast<char>(error[0] | 0x08);
  return error;
}

CheckedAnswer CheckCharacterAnswer(const Answer& answer, int languageIndex) {
  const std::string text(answer.received.begin(), answer.received.end());
  const std::size_t size = text.size();
  // STX, address (2), command (2), fields, ETX, sum (2).
  if (size < 8 || text[0] != kStx || text[size - 3] != kEtx) return Invalid(languageIndex);
  if (SumChecksum(std::string_view(text).substr(0, size - 2)) != text.substr(size - 2)) {
    return Invalid(languageIndex);
  }
  const std::string address = text.substr(1, 2);
  const std::string command = text.substr(3, 2);
  const std::string fields = text.substr(5, size - 8);
  if (!AllUpperHex(address) || !AllUpperHex(fields)) return Invalid(languageIndex);

  const std::string& request = answer.request;
  if (request.size() >= 3 && address != request.substr(1, 2)) return Invalid(languageIndex);
  const std::string asked = request.size() >= 5 ? request.substr(3, 2) : command;
  if (command != asked && command != ErrorForm(asked)) return Invalid(languageIndex);

  AnswerMessage message;
  message.slave = static_cast<std::uint8_t>(TextToNumber(address, 16));
  message.command = command;
  message.fields = fields;
  if ((command[0] & 0x08) != 0) {
    CheckedAnswer checked =
        Judged(AnswerVerdict::Kind::ErrorAnswer, kErrorAnswer, languageIndex, std::move(message));
    checked.verdict.needsErrorReset = command[1] != '6';  // '6': the answer to the reset itself
    return checked;
  }
  const std::size_t requestData = request.size() > 6 ? request.size() - 6 : 0;
  for (const CharacterAnswerLength& rule : kCharacterAnswerLengths) {
    if (rule.command != command) continue;
    if (fields.size() != rule.characters + (rule.plusRequestData ? requestData : 0)) {
      return Invalid(languageIndex);
    }
  }
  return Good(std::move(message));
}

// ---- G -----------------------------------------------------------------------------------------

constexpr std::size_t kGAnswerLength = 11;  // letter, 03h, ack, address (2), item (2), value (4)
constexpr char kGAck = '\x06';
constexpr char kGError = '\x07';
constexpr char kGBroadcast = '\x02';

CheckedAnswer CheckGAnswer(const Answer& answer, int languageIndex) {
  const std::string text(answer.received.begin(), answer.received.end());
  if (text.size() != kGAnswerLength || text[1] != '\x03' ||
      (text[2] != kGAck && text[2] != kGError)) {
    return Invalid(languageIndex);
  }
  const std::string_view address = std::string_view(text).substr(3, 2);
  const std::string_view item = std::string_view(text).substr(5, 2);
  const std::string_view value = std::string_view(text).substr(7, 4);
  if (!AllDecimal(address) || !AllDecimal(item)) return Invalid(languageIndex);

  const std::string& request = answer.request;
  if (!request.empty() && text[0] != request[0]) return Invalid(languageIndex);
  const bool broadcast = request.size() >= 3 && request[2] == kGBroadcast;
  if (request.size() >= 5 && !broadcast && address != request.substr(3, 2)) {
    return Invalid(languageIndex);
  }
  if (request.size() >= 7 && item != request.substr(5, 2)) return Invalid(languageIndex);

  AnswerMessage message;
  message.slave = static_cast<std::uint8_t>(DecimalOf(address));
  message.command = text.substr(0, 1);
  message.item = static_cast<int>(DecimalOf(item));
  message.fields = value;
  if (text[2] == kGError) {
    return Judged(AnswerVerdict::Kind::ErrorAnswer, kErrorAnswer, languageIndex,
                  std::move(message));
  }
  if (!AllDecimal(value)) return Invalid(languageIndex);
  return Good(std::move(message));
}

}  // namespace

std::uint16_t AnswerMessage::registerAt(std::size_t n) const {
  if (2 * n + 1 >= data.size()) return 0;
  return static_cast<std::uint16_t>(data[2 * n] << 8 | data[2 * n + 1]);
}

std::uint32_t AnswerMessage::hexField(std::size_t offset, std::size_t length) const {
  if (offset >= fields.size()) return 0;
  const std::int32_t value = TextToNumber(std::string_view(fields).substr(offset, length), 16);
  return value < 0 ? 0 : static_cast<std::uint32_t>(value);
}

std::uint32_t AnswerMessage::decimalValue() const {
  return AllDecimal(fields) ? DecimalOf(fields) : 0;
}

Answer BuildAnswer(const Bytes& received, Family family, ModbusMode mode,
                   std::string_view request) {
  Answer answer;
  answer.family = family;
  answer.mode = mode;
  answer.request = request;
  answer.received = received;
  if (mode == ModbusMode::Ascii || DescriptionOf(family).framing == Framing::Plain) {
    const auto end = std::find(received.begin(), received.end(), 0);
    answer.AnswerText.assign(received.begin(), end);
  } else {
    answer.AnswerText = BytesToHexText(received);
  }
  return answer;
}

CheckedAnswer CheckAnswer(const Answer& answer, int languageIndex) {
  switch (DescriptionOf(answer.family).framing) {
    case Framing::Plain:
      return CheckGAnswer(answer, languageIndex);
    case Framing::StxEtx:
      return CheckCharacterAnswer(answer, languageIndex);
    case Framing::Modbus:
      break;
  }
  return CheckModbusAnswer(answer, languageIndex);
}

std::string ModbusExceptionText(int code, int languageIndex) {
  if (code < 1 || code > 4) return Pick(kExceptionNotDefined, languageIndex);
  return std::string(Pick(kExceptionPrefix, languageIndex)) + std::to_string(code) + ", " +
         Pick(kExceptionTexts[code - 1], languageIndex);
}

std::string CommErrorResetRequest(std::uint32_t slaveAddress) {
  return std::string(1, kStx) + NumberToText(slaveAddress, 16, 2) + "16" + std::string(1, kEtx);
}
