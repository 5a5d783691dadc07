/*
 * Holds what the framing units share: a character frame with a length limit, the invalid, error
 * and good verdicts a check returns, tests and reading of digit text, and the received bytes
 * turned into shown text.
 */
#include "comm/framing_parts.h"

#include <algorithm>

#include "core/text.h"

namespace {

const Text kErrorAnswer = {"Communicaton Error!!!", "通訊錯誤!!!"};
const Text kInvalidAnswer = {"Communicaton Error!!! Invalid answer!", "通訊錯誤!!! 回應資料無效!"};

constexpr std::size_t kMaxCharacterRequest = 63;

}  // namespace

std::optional<Frame> CharacterFrame(std::string_view request, std::string_view appended) {
  // The limit applies to the request alone, before what is appended, so a 63-character request
  // with a two-digit sum goes out as 65 characters.
  if (request.size() > kMaxCharacterRequest) return std::nullopt;
  Frame frame;
  frame.text = std::string(request) + std::string(appended);
  frame.bytes = TextBytes(frame.text);
  return frame;
}

CheckedAnswer InvalidAnswer(int languageIndex) {
  CheckedAnswer checked;
  checked.verdict.kind = AnswerVerdict::Kind::Invalid;
  checked.verdict.text = Pick(kInvalidAnswer, languageIndex);
  return checked;
}

CheckedAnswer ErrorAnswer(AnswerMessage message, int languageIndex) {
  CheckedAnswer checked;
  checked.verdict.kind = AnswerVerdict::Kind::ErrorAnswer;
  checked.verdict.text = Pick(kErrorAnswer, languageIndex);
  checked.message = std::move(message);
  return checked;
}

// Only the message is set; the verdict stays as CheckedAnswer leaves it by default.
CheckedAnswer GoodAnswer(AnswerMessage message) {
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
  // Each digit shifts the value one decimal place: "0412" gives 0, 4, 41, 412.
  for (const char c : digits) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  return value;
}

std::string CharactersUpToZero(const Bytes& received) {
  // The first zero byte ends the text, so "AB", 00h, "C" shows as "AB".
  const auto end = std::find(received.begin(), received.end(), 0);
  return std::string(received.begin(), end);
}
