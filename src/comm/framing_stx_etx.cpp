#include "comm/framing_stx_etx.h"

#include "comm/checksums.h"
#include "comm/framing_parts.h"

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';

// STX, address (2), command (2), the fields, ETX, sum (2).
constexpr std::size_t kStxEtxFrameCharacters = 8;

// The fields of a good X/Q answer whose length the command fixes: a fixed count of characters,
// plus the request's own data where the answer repeats it first (08 repeats the parameter
// address, so an answer about another parameter is not this request's).
struct CharacterAnswerLength {
  std::string_view command;
  std::size_t characters;
  bool repeatsRequestData;
};

constexpr CharacterAnswerLength kCharacterAnswerLengths[] = {
    {"09", 34, false},  // the status fields, error number to counter
    {"08", 4, true},    // the parameter read: its address again and the value
};

// The request's data: what stands between its command and ETX.
std::string_view RequestData(std::string_view request) {
  return request.size() > 6 ? request.substr(5, request.size() - 6) : std::string_view();
}

const CharacterAnswerLength* RuleOf(std::string_view command) {
  for (const CharacterAnswerLength& rule : kCharacterAnswerLengths) {
    if (rule.command == command) return &rule;
  }
  return nullptr;
}

// The fields a good answer to `request` with this command carries, where the command fixes them.
std::optional<std::size_t> FieldsOf(std::string_view command, std::string_view request) {
  const CharacterAnswerLength* rule = RuleOf(command);
  if (rule == nullptr) return std::nullopt;
  return rule->characters + (rule->repeatsRequestData ? RequestData(request).size() : 0);
}

// A good answer that repeats its request's data repeats it unchanged.
bool RepeatsRequest(std::string_view command, std::string_view request, std::string_view fields) {
  const CharacterAnswerLength* rule = RuleOf(command);
  return rule == nullptr || !rule->repeatsRequestData || fields.starts_with(RequestData(request));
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
    if (!RepeatsRequest(command, request, fields)) return InvalidAnswer(languageIndex);
    return GoodAnswer(std::move(message));
  }
};

}  // namespace

const FramingUnit& StxEtxFraming() {
  static const StxEtx unit;
  return unit;
}
