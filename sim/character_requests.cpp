// The character framing of families X and Q: STX, address, command, data, ETX, sum.
#include "comm/checksums.h"
#include "sim/drive.h"
#include "sim/sim_families.h"

namespace {

// STX and ETX open and close a character frame; answer() depends on the same two byte values to
// find the body and its two sum digits.
constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;

// Error codes carried in an error answer.
constexpr int kUnknownCommand = 1;
constexpr int kBadSum = 2;
constexpr int kBadData = 3;
constexpr int kErrorPending = 4;  // a previous error waits for the reset command 16

// True only for a non-empty text in which every character passes IsUpperHexDigit. An empty text is
// rejected outright.
bool IsHex(const std::string& text) {
  for (char c : text)
    if (!IsUpperHexDigit(c)) return false;
  return !text.empty();
}

}  // namespace

bool Drive::isFrequencyCommandAddress(std::uint16_t address) const {
  return SimFamilyOf(config_.family).frequencyCommandParameter == address;
}

// Builds STX, the drive's address as two hex digits, the command, the data and ETX, then appends
// SumChecksum of that whole text, STX included.
Bytes Drive::characterAnswer(const std::string& command, const std::string& data) const {
  const std::string text =
      std::string(1, kStx) + NumberToText(config_.address, 16, 2) + command + data + kEtx;
  const std::string framed = text + SumChecksum(text);
  return TextBytes(framed);
}

// A command that is not two characters long is echoed as "00", so echoed[0] always exists.
// Example: "17" gives '1' | 0x08 = '9', so it comes back as "97". Setting communicationError_
// makes every later command except 16 answer kErrorPending.
Bytes Drive::characterError(const std::string& command, int code) {
  // The command echoed with 8 added to its first digit ("09" comes back as "89").
  std::string echoed = command.size() == 2 ? command : "00";
  echoed[0] = static_cast<char>(echoed[0] | 0x08);
  communicationError_ = true;
  return characterAnswer(echoed, NumberToText(static_cast<std::uint32_t>(code), 16, 2));
}

// Concatenates the fields of CharacterStatusFields in table order. Each field is read from the
// model with the current control sources and written in hex at its own digit count.
std::string Drive::characterStatus() {
  std::string data;
  for (const StatusField& f : CharacterStatusFields())
    data += NumberToText(Read(f.reading, config_.family, model_, sources()), 16, f.digits);
  return data;
}

Bytes Drive::answerCharacters(const std::string& body) {
  // answer() has already checked that the body starts with this drive's two address digits and is
  // at least four long. So the command is characters 2 and 3, and the data is everything after
  // them.
  const std::string command = body.substr(2, 2);
  const std::string data = body.substr(4);
  // RESET is handled before the pending-error check because it is the only command that clears
  // communicationError_.
  if (command == "16") {
    // RESET: clears a fault and the communication error.
    if (!data.empty()) return characterError(command, kBadData);
    communicationError_ = false;
    model_.reset();
    return characterAnswer(command, "");
  }
  if (communicationError_) return characterError(command, kErrorPending);

  const auto addressDigits =
      static_cast<std::size_t>(SimFamilyOf(config_.family).parameterAddressDigits);
  if (command == "09") {
    if (!data.empty()) return characterError(command, kBadData);
    return characterAnswer(command, characterStatus());
  }
  if (command == "08" || command == "17") {
    // 08 carries only the parameter address; 17 carries the address plus a four-digit value. With
    // four address digits, 17 needs eight hex digits.
    const std::size_t length = addressDigits + (command == "17" ? 4 : 0);
    if (data.size() != length || !IsHex(data)) return characterError(command, kBadData);
    const auto address =
        static_cast<std::uint16_t>(TextToNumber(data.substr(0, addressDigits), 16).value_or(0));
    if (command == "08") {
      std::uint16_t value = 0;
      // The frequency command lives in the model, not in the parameter table, so it is read and
      // written there.
      if (isFrequencyCommandAddress(address)) {
        value = model_.frequencyCommand();
      } else {
        auto it = parameters_.find(address);
        if (it == parameters_.end()) return characterError(command, kBadData);
        value = it->second.value;
      }
      return characterAnswer(command, data + NumberToText(value, 16, 4));
    }
    const auto value =
        static_cast<std::uint16_t>(TextToNumber(data.substr(addressDigits), 16).value_or(0));
    if (isFrequencyCommandAddress(address)) {
      // An out-of-range frequency is answered as bad data rather than clamped by
      // setFrequencyCommand.
      if (value > DriveModel::kMaxFrequency) return characterError(command, kBadData);
      model_.setFrequencyCommand(value);
    } else if (WriteParameter(parameters_, address, value) != WriteResult::Ok) {
      return characterError(command, kBadData);
    }
    return characterAnswer(command, data);
  }
  if (command == "19") {
    if (!data.empty()) return characterError(command, kBadData);
    return characterAnswer(command, "0000");  // the probe: any well-formed answer will do
  }
  // Operation commands, without data.
  if (command.size() == 2 && command[0] == '1' && command[1] >= '0' && command[1] <= '5') {
    if (!data.empty()) return characterError(command, kBadData);
    switch (command[1]) {
      case '0':
        model_.stop();
        break;
      case '1':
        model_.forward();
        model_.run();
        break;
      case '2':
        model_.reverse();
        model_.run();
        break;
      case '3':
        model_.forward();
        model_.jog();
        break;
      case '4':
        model_.reverse();
        model_.jog();
        break;
      case '5':
        model_.externalFault();
        break;
    }
    return characterAnswer(command, "");
  }
  // Any other command is unknown. Like every error answer, it also sets the pending error.
  return characterError(command, kUnknownCommand);
}
