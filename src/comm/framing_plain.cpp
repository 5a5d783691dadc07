/*
 * Implements family G's unit: requests go out as plain characters with nothing appended, and every
 * answer is taken as exactly 11 characters that end on quiet ticks. The check reads the answer's
 * fixed positions (letter, 03h, ack or error byte, address, item, value), matches them against the
 * request and builds the message. With no checksum, answersChecked reports false.
 */
#include "comm/framing_plain.h"

#include "comm/framing_parts.h"

namespace {

constexpr std::size_t kGAnswerLength = 11;  // letter, 03h, ack, address (2), item (2), value (4)
constexpr char kGAck = '\x06';
constexpr char kGError = '\x07';
constexpr char kGBroadcast = '\x02';

class Plain final : public FramingUnit {
 public:
  std::optional<Frame> frame(std::string_view request) const override {
    return CharacterFrame(request, "");
  }

  std::string typedRequest(std::string_view typed) const override {
    if (typed.empty()) return {};
    // For "R12" the request becomes "R", 03h, 01h, "12"; an empty text stays empty because it has
    // no first letter.
    return std::string(typed.substr(0, 1)) + "\x03\x01" + std::string(typed.substr(1));
  }

  AnswerEnd answerEnd() const override { return AnswerEnd::QuietTicks; }

  bool answersChecked() const override { return false; }

  std::optional<std::size_t> expectedAnswerLength(
      std::string_view /*request*/, std::span<const std::uint8_t> /*received*/) const override {
    return kGAnswerLength;
  }

  std::string answerText(const Bytes& received) const override {
    return CharactersUpToZero(received);
  }

  CheckedAnswer check(const Answer& answer, int languageIndex) const override {
    const std::string text(answer.received.begin(), answer.received.end());
    // The length test comes first, so every fixed position read below exists.
    if (text.size() != kGAnswerLength || text[1] != '\x03' ||
        (text[2] != kGAck && text[2] != kGError)) {
      return InvalidAnswer(languageIndex);
    }
    const std::string_view address = std::string_view(text).substr(3, 2);
    const std::string_view item = std::string_view(text).substr(5, 2);
    const std::string_view value = std::string_view(text).substr(7, 4);
    if (!AllDecimal(address) || !AllDecimal(item)) return InvalidAnswer(languageIndex);

    const std::string& request = answer.request;
    if (!request.empty() && text[0] != request[0]) return InvalidAnswer(languageIndex);
    // A broadcast request, 02h as its third character, may be answered from any address, so the
    // address is compared only for other requests.
    const bool broadcast = request.size() >= 3 && request[2] == kGBroadcast;
    if (request.size() >= 5 && !broadcast && address != request.substr(3, 2)) {
      return InvalidAnswer(languageIndex);
    }
    if (request.size() >= 7 && item != request.substr(5, 2)) return InvalidAnswer(languageIndex);

    AnswerMessage message;
    message.slave = static_cast<std::uint8_t>(DecimalOf(address));
    message.command = text.substr(0, 1);
    message.item = static_cast<int>(DecimalOf(item));
    message.fields = value;
    // An error answer returns before the value is tested, so its four characters need not be
    // decimal.
    if (text[2] == kGError) return ErrorAnswer(std::move(message), languageIndex);
    if (!AllDecimal(value)) return InvalidAnswer(languageIndex);
    return GoodAnswer(std::move(message));
  }
};

}  // namespace

const FramingUnit& PlainFraming() {
  static const Plain unit;
  return unit;
}
