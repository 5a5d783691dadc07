/*
 * Wraps received bytes in an Answer and leaves both its display text and its verdict to the
 * framing unit that FramingOf picks for family, mode and carrier. It also reads values out of a
 * checked AnswerMessage, yielding 0 when data is short or unreadable, and builds the Modbus
 * exception text and the X/Q reset request.
 */
#include "comm/answer.h"

#include "comm/framing.h"
#include "comm/framing_parts.h"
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

}  // namespace

// Registers are big-endian byte pairs: register 1 is data[2] high and data[3] low; with 4 data
// bytes, n=2 needs index 5 and returns 0.
std::uint16_t AnswerMessage::registerAt(std::size_t n) const {
  if (2 * n + 1 >= data.size()) return 0;
  return static_cast<std::uint16_t>(data[2 * n] << 8 | data[2 * n + 1]);
}

// substr clamps the length to what remains, so a field cut short by the end is read as far as it
// goes; text that TextToNumber rejects gives 0.
std::uint32_t AnswerMessage::hexField(std::size_t offset, std::size_t length) const {
  if (offset >= fields.size()) return 0;
  const std::optional<std::int32_t> value =
      TextToNumber(std::string_view(fields).substr(offset, length), 16);
  return static_cast<std::uint32_t>(value.value_or(0));
}

std::uint32_t AnswerMessage::decimalValue() const {
  return AllDecimal(fields) ? DecimalOf(fields) : 0;
}

Answer BuildAnswer(const Bytes& received, Family family, ModbusMode mode, std::string_view request,
                   Carrier carrier, const Bytes& sent) {
  Answer answer;
  answer.family = family;
  answer.mode = mode;
  answer.carrier = carrier;
  answer.request = request;
  answer.sent = sent;
  answer.received = received;
  answer.AnswerText = FramingOf(family, mode, carrier).answerText(received);
  return answer;
}

CheckedAnswer CheckAnswer(const Answer& answer, int languageIndex) {
  return FramingOf(answer.family, answer.mode, answer.carrier).check(answer, languageIndex);
}

std::string ModbusExceptionText(int code, int languageIndex) {
  // Codes 1 to 4 index kExceptionTexts from 0: code 2 gives the prefix, "2, " and the second text.
  if (code < 1 || code > 4) return Pick(kExceptionNotDefined, languageIndex);
  return std::string(Pick(kExceptionPrefix, languageIndex)) + std::to_string(code) + ", " +
         Pick(kExceptionTexts[code - 1], languageIndex);
}

std::string CommErrorResetRequest(std::uint32_t slaveAddress) {
  // Address 10 gives STX, "0A16", ETX.
  return std::string(1, kStx) + NumberToText(slaveAddress, 16, 2) + "16" + std::string(1, kEtx);
}
