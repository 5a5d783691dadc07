// Family G: plain messages without checksum. A request is a letter, 03h, 01h (02h: broadcast),
// the address as two decimal digits and a two-digit number, followed for commands and writes by
// four decimal digits. The answer repeats the letter, 03h, then 06h (07h for an error), the
// address, the number and four decimal digits of value.
#include <algorithm>
#include <iterator>

#include "sim/drive.h"

namespace {

constexpr char kOk = 0x06;
constexpr char kError = 0x07;

bool IsDecimal(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string FourDigits(int value) { return NumberToText(static_cast<std::uint32_t>(value), 10, 4); }

}  // namespace

std::optional<GRequest> GRequestOf(char letter) {
  for (GRequest kind : {GRequest::Status, GRequest::Command, GRequest::Read, GRequest::Write}) {
    if (static_cast<char>(kind) == letter) return kind;
  }
  return std::nullopt;
}

Bytes Drive::gAnswer(char letter, bool error, const std::string& number,
                     const std::string& digits) const {
  const std::string text = std::string(1, letter) + '\x03' + (error ? kError : kOk) +
                           NumberToText(config_.address, 10, 2) + number + digits;
  return TextBytes(text);
}

std::optional<std::string> Drive::gStatusItem(int item) {
  switch (item) {
    case 0:
      return FourDigits(model_.frequencyCommand() / 10);
    case 1:
      return FourDigits(model_.outputFrequency() / 10);
    case 2:
      return FourDigits(model_.outputCurrentCentiAmps() / 10);
    case 3:
      return std::string{GStatusFirst(model_), GStatusSecond(model_)} +
             NumberToText(model_.errorNumber(), 10, 2);
    default:
      return std::nullopt;
  }
}

bool Drive::gCommand(const std::string& code, int tenthsHz) {
  static const std::string known[] = {"00", "01", "02", "03", "04", "06", "08"};
  if (std::find(std::begin(known), std::end(known), code) == std::end(known)) return false;
  // Run, stop and reset carry the frequency command; the JOG commands carry 0000.
  if (code != "04" && code != "06") {
    if (tenthsHz * 10 > DriveModel::kMaxFrequency) return false;
    model_.setFrequencyCommand(static_cast<std::uint16_t>(tenthsHz * 10));
  }
  if (code == "08") {
    model_.reset();
    return true;
  }
  const bool reverse = code == "02" || code == "03" || code == "06";
  reverse ? model_.reverse() : model_.forward();
  if (code == "01" || code == "03")
    model_.run();
  else if (code == "04" || code == "06")
    model_.jog();
  else
    model_.stop();
  return true;
}

Bytes Drive::answerG(const std::string& message) {
  const char letter = message[0];
  const std::optional<GRequest> kind = GRequestOf(letter);
  const std::string address = message.substr(3, 2);
  const std::string number = message.substr(5, 2);
  const std::string digits = message.substr(7);
  const bool broadcast = message[2] == 0x02;
  if (message[1] != 0x03 || (message[2] != 0x01 && !broadcast)) return {};
  if (!broadcast && address != NumberToText(config_.address, 10, 2)) return {};

  auto error = [&] { return gAnswer(letter, true, number, "0000"); };
  Bytes reply;
  if (!IsDecimal(number) || (!digits.empty() && !IsDecimal(digits))) {
    reply = error();
  } else if (kind == GRequest::Status) {
    const std::optional<std::string> value = gStatusItem(std::stoi(number));
    reply = value ? gAnswer(letter, false, number, *value) : error();
  } else if (kind == GRequest::Command) {
    reply = gCommand(number, std::stoi(digits)) ? gAnswer(letter, false, number, digits) : error();
  } else if (kind == GRequest::Read) {
    auto it = parameters_.find(static_cast<std::uint16_t>(std::stoi(number)));
    reply = it != parameters_.end() ? gAnswer(letter, false, number, FourDigits(it->second.value))
                                    : error();
  } else {
    const WriteResult result =
        WriteParameter(parameters_, static_cast<std::uint16_t>(std::stoi(number)),
                       static_cast<std::uint16_t>(std::stoi(digits)));
    reply = result == WriteResult::Ok ? gAnswer(letter, false, number, digits) : error();
  }
  return broadcast ? Bytes{} : reply;  // a broadcast is obeyed by all and answered by none
}
