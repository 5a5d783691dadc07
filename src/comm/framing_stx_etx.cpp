#include "comm/framing_stx_etx.h"

#include "comm/checksums.h"
#include "comm/framing_parts.h"

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';

// STX, address (2), command (2), the fields, ETX, sum (2).
constexpr std::size_t kStxEtxFrameCharacters = 8;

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

// The fields a good answer to `request` with this command carries, where the command fixes them.
std::optional<std::size_t> FieldsOf(std::string_view command, std::string_view request) {
  const std::size_t requestData = request.size() > 6 ? request.size() - 6 : 0;
  for (const CharacterAnswerLength& rule : kCharacterAnswerLengths) {
    if (rule.command == command) {
      return rule.characters + (rule.plusRequestData ? requestData : 0);
    }
  }
  return std::nullopt;
}

bool IsErrorForm(char firstDigit) { return (firstDigit & 0x08) != 0; }

// The error form of a command: 8 added to its first digit ("09" comes back as "89").
std::string ErrorForm(std::string_view command) {
  std::string error(command);
  if (!error.empty()) error[0] = static_cast<char>(error[0] | 0x08);
  return error;
}

class StxEtx final : public FramingUnit {
 public:
  std::optional<Frame> frame(std::string_view request) const override {
    return CharacterFrame(request, SumChecksum(request));
  }

  std::string typedRequest(std::string_view typed) const override {
    return "\x02" + std::string(typed) + "\x03";
  }

  AnswerEnd answerEnd() const override { return AnswerEnd::EtxPlusTwo; }

  std::optional<std::size_t> expectedAnswerLength(
      std::string_view request, std::span<const std::uint8_t> received) const override {
    if (request.size() < 5) return std::nullopt;
    // An error answer's fields are the drive's own.
    if (received.size() > 3 && IsErrorForm(static_cast<char>(received[3]))) return std::nullopt;
    const std::optional<std::size_t> fields = FieldsOf(request.substr(3, 2), request);
    if (!fields) return std::nullopt;
    return kStxEtxFrameCharacters + *fields;
  }

  std::string answerText(const Bytes& received) const override {
    return CharactersUpToZero(received);
  }

  CheckedAnswer check(const Answer& answer, int languageIndex) const override {
    const std::string text(answer.received.begin(), answer.received.end());
    const std::size_t size = text.size();
    if (size < kStxEtxFrameCharacters || text[0] != kStx || text[size - 3] != kEtx) {
      return InvalidAnswer(languageIndex);
    }
    if (SumChecksum(std::string_view(text).substr(0, size - 2)) != text.substr(size - 2)) {
      return InvalidAnswer(languageIndex);
    }
    const std::string address = text.substr(1, 2);
    const std::string command = text.substr(3, 2);
    const std::string fields = text.substr(5, size - kStxEtxFrameCharacters);
    if (!AllUpperHex(address) || !AllUpperHex(fields)) return InvalidAnswer(languageIndex);

    const std::string& request = answer.request;
    if (request.size() >= 3 && address != request.substr(1, 2)) {
      return InvalidAnswer(languageIndex);
    }
    const std::string asked = request.size() >= 5 ? request.substr(3, 2) : command;
    if (command != asked && command != ErrorForm(asked)) return InvalidAnswer(languageIndex);

    AnswerMessage message;
    message.slave = static_cast<std::uint8_t>(TextToNumber(address, 16).value_or(0));
    message.command = command;
    message.fields = fields;
    if (IsErrorForm(command[0])) {
      CheckedAnswer checked = ErrorAnswer(std::move(message), languageIndex);
      checked.verdict.needsErrorReset = command[1] != '6';  // '6': the answer to the reset itself
      return checked;
    }
    const std::optional<std::size_t> expected = FieldsOf(command, request);
    if (expected && fields.size() != *expected) return InvalidAnswer(languageIndex);
    return GoodAnswer(std::move(message));
  }
};

}  // namespace

const FramingUnit& StxEtxFraming() {
  static const StxEtx unit;
  return unit;
}
