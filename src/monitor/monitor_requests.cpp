#include "monitor/monitor_requests.h"

#include "core/hex_text.h"

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';

std::string HexAddress(std::uint32_t address) { return NumberToText(address, 16, 2); }

std::string DecimalAddress(std::uint32_t address) { return NumberToText(address, 10, 2); }

std::string CharacterMessage(std::uint32_t address, const std::string& command) {
  return kStx + HexAddress(address) + command + kEtx;
}

std::string GMessage(char letter, const GRouting& routing, const std::string& rest) {
  std::string text{letter, '\x03', routing.broadcast ? '\x02' : '\x01'};
  return text + DecimalAddress(routing.address) + rest;
}

}  // namespace

std::string StatusRequest(char family, std::uint32_t address, bool broadcast, int gItem) {
  switch (family) {
    case 'W':
    case 'x':
      return HexAddress(address) + "032100000A";
    case 'J':
      return HexAddress(address) + "0321000007";
    case 'X':
    case 'Q':
      return CharacterMessage(address, "09");
    case 'G':
      return GMessage('Q', {address, broadcast},
                      NumberToText(static_cast<std::uint32_t>(gItem), 10, 2));
    default:
      return HexAddress(address) + "032100000B";
  }
}

int NextGItem(int gItemIndex) { return gItemIndex >= 3 ? 0 : gItemIndex + 1; }

namespace {

// Register and value, in StandardCommand order.
constexpr const char* kStandardWrites[] = {"20000002", "20000001", "20000003", "20000010",
                                           "20000020", "20000030", "20020001", "20020002"};

// Command digits, and whether the frequency follows them, in GCommand order.
struct GCommandCode {
  const char* digits;
  bool withFrequency;
};
constexpr GCommandCode kGCommands[] = {{"01", true}, {"03", true},      {"00", true},
                                       {"02", true}, {"040000", false}, {"060000", false},
                                       {"08", true}};

// Command characters, in MCommand order.
constexpr const char* kMCommands[] = {"11", "12", "10", "13", "14", "15", "16"};

}  // namespace

std::string StandardCommandRequest(StandardCommand command, std::uint32_t address) {
  return HexAddress(address) + "06" + kStandardWrites[static_cast<int>(command)];
}

std::string GCommandRequest(GCommand command, const GRouting& routing,
                            std::uint32_t frequencyCommand) {
  const GCommandCode& code = kGCommands[static_cast<int>(command)];
  std::string rest = code.digits;
  // In tenths of a hertz, the hundredths dropped.
  if (code.withFrequency) rest += NumberToText(frequencyCommand / 10, 10, 4);
  return GMessage('C', routing, rest);
}

std::string MCommandRequest(MCommand command, std::uint32_t address) {
  return CharacterMessage(address, kMCommands[static_cast<int>(command)]);
}

std::string XQResetRequest(std::uint32_t address) {
  return MCommandRequest(MCommand::RESET, address);
}

std::string ControlSourceRequest(char family, ControlSource which, const GRouting& routing) {
  const bool freq = which == ControlSource::FreqCom;
  switch (family) {
    case 'K':
    case 'W':
      return HexAddress(routing.address) + (freq ? "0602000004" : "0602010003");
    case 'x':
      return HexAddress(routing.address) + (freq ? "0600000003" : "0600010003");
    case 'X':
      return CharacterMessage(routing.address, freq ? "17000003" : "17010003");
    case 'Q':
      return CharacterMessage(routing.address, freq ? "1702000004" : "1702010003");
    case 'G':
      return GMessage('P', routing, freq ? "000002" : "010003");
    default:
      return {};
  }
}

std::string FrequencyWriteRequest(char family, std::uint32_t address,
                                  std::uint32_t frequencyCommand) {
  const std::string frequency = NumberToText(frequencyCommand, 16, 4);
  switch (family) {
    case 'X':
      return CharacterMessage(address, "1742" + frequency);
    case 'Q':
      return CharacterMessage(address, "170007" + frequency);
    case 'G':
      return {};
    default:
      return HexAddress(address) + "062001" + frequency;
  }
}
