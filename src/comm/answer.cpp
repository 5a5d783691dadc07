#include "comm/answer.h"

#include <algorithm>
#include <optional>

#include "app/text.h"
#include "comm/checksums.h"
#include "comm/families.h"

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

// The hex pairs after the leading ':' as bytes; the last odd character is left out.
Bytes PairsAfterColon(const Bytes& received) {
  Bytes bytes;
  for (std::size_t i = 1; i + 1 < received.size(); i += 2) {
    bytes.push_back(
        HexPairToByte(static_cast<char>(received[i]), static_cast<char>(received[i + 1])));
  }
  return bytes;
}

// The address, function and data bytes of a Modbus answer whose frame and checksum are right.
std::optional<Bytes> VerifiedModbusMessage(const Bytes& received, char commMode) {
  if (commMode == 'R') {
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
  if (digits.size() % 2 != 0 || !std::all_of(digits.begin(), digits.end(), IsUpperHexDigit)) {
    return std::nullopt;
  }
  Bytes bytes = HexTextToBytes(digits);
  if (bytes.size() < 2) return std::nullopt;
  const std::size_t n = bytes.size() - 1;
  if (ComputeLrc(bytes.data(), n) != bytes[n]) return std::nullopt;
  bytes.pop_back();
  return bytes;
}

AnswerVerdict Verdict(AnswerVerdict::Kind kind, const Text& text, int languageIndex) {
  AnswerVerdict verdict;
  verdict.kind = kind;
  verdict.text = Pick(text, languageIndex);
  return verdict;
}

AnswerVerdict CheckModbusAnswer(const Answer& answer, std::size_t neededLength, int languageIndex) {
  const auto invalid = [&] {
    return Verdict(AnswerVerdict::Kind::Invalid, kInvalidAnswer, languageIndex);
  };
  const std::optional<Bytes> message = VerifiedModbusMessage(answer.received, answer.commMode);
  if (!message || message->size() < 2) return invalid();

  const Bytes request = HexTextToBytes(answer.request);
  if (request.size() >= 2 &&
      ((*message)[0] != request[0] || ((*message)[1] & 0x7F) != request[1])) {
    return invalid();
  }
  if (((*message)[1] & 0x80) != 0) {
    if (message->size() < 3) return invalid();
    AnswerVerdict verdict;
    verdict.kind = AnswerVerdict::Kind::ModbusException;
    verdict.exceptionCode = (*message)[2];
    verdict.text = ModbusExceptionText(verdict.exceptionCode, languageIndex);
    return verdict;
  }
  if (message->size() < neededLength) return invalid();
  return {};
}

// X/Q answers: STX, address, two command characters, data, ETX and two sum characters. The sum is
// known for requests only, so an answer is judged by its shape: the ETX third from the end.
AnswerVerdict CheckEtxAnswer(const Answer& answer, std::size_t neededLength, int languageIndex) {
  const Bytes& r = answer.received;
  if (r.size() < 8 || r[r.size() - 3] != kEtx) {
    return Verdict(AnswerVerdict::Kind::Invalid, kInvalidAnswer, languageIndex);
  }
  if ((r[3] & 0x08) != 0) {
    AnswerVerdict verdict = Verdict(AnswerVerdict::Kind::ErrorAnswer, kErrorAnswer, languageIndex);
    verdict.needsErrorReset = r[4] != '6';  // '6' is the answer to the reset request itself
    return verdict;
  }
  if (r.size() < neededLength) {
    return Verdict(AnswerVerdict::Kind::Invalid, kInvalidAnswer, languageIndex);
  }
  return {};
}

AnswerVerdict CheckGAnswer(const Answer& answer, std::size_t neededLength, int languageIndex) {
  const Bytes& r = answer.received;
  if (r.size() < 3) return Verdict(AnswerVerdict::Kind::Invalid, kInvalidAnswer, languageIndex);
  if (r[2] == 7) return Verdict(AnswerVerdict::Kind::ErrorAnswer, kErrorAnswer, languageIndex);
  if (r.size() < neededLength) {
    return Verdict(AnswerVerdict::Kind::Invalid, kInvalidAnswer, languageIndex);
  }
  return {};
}

}  // namespace

Answer BuildAnswer(const Bytes& received, char familyCode, char commMode, std::string_view request,
                   AnswerReading reading) {
  Answer answer;
  answer.familyCode = familyCode;
  answer.commMode = commMode;
  answer.request = request;
  answer.received = received;
  if (commMode == 'A' || familyCode == 'G') {
    const auto end = std::find(received.begin(), received.end(), 0);
    answer.AnswerText.assign(received.begin(), end);
    const bool pairs = reading == AnswerReading::AutoDetect || IsModbusFamily(familyCode);
    answer.bytes = pairs ? PairsAfterColon(received) : received;
  } else {
    answer.AnswerText = BytesToHexText(received);
    answer.bytes = received;
  }
  return answer;
}

AnswerVerdict CheckAnswer(const Answer& answer, std::size_t neededLength, int languageIndex) {
  if (answer.familyCode == 'G') return CheckGAnswer(answer, neededLength, languageIndex);
  if (IsEtxFamily(answer.familyCode)) return CheckEtxAnswer(answer, neededLength, languageIndex);
  return CheckModbusAnswer(answer, neededLength, languageIndex);
}

std::string ModbusExceptionText(int code, int languageIndex) {
  if (code < 1 || code > 4) return Pick(kExceptionNotDefined, languageIndex);
  return std::string(Pick(kExceptionPrefix, languageIndex)) + std::to_string(code) + ", " +
         Pick(kExceptionTexts[code - 1], languageIndex);
}

std::string CommErrorResetRequest(std::uint32_t slaveAddress) {
  return std::string(1, kStx) + NumberToText(slaveAddress, 16, 2) + "16" + std::string(1, kEtx);
}
