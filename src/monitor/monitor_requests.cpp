#include "monitor/monitor_requests.h"

#include <array>

#include "comm/families.h"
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

// How each framing's messages carry the status request and a write to the addressed drive.
struct FramingMessages {
  Framing framing;
  // Modbus: the registers from 2100h; X/Q: command 09; G: item gItem ('Q').
  std::string (*status)(const DriveFamily& family, const GRouting& routing, int gItem);
  // The write's body addressed (G: a parameter write 'P').
  std::string (*write)(const GRouting& routing, const std::string& body);
  bool asksOneItem;  // the status comes one item per request
};

constexpr FramingMessages kFramingMessages[] = {
    {Framing::Modbus,
     [](const DriveFamily& family, const GRouting& routing, int) {
       return HexAddress(routing.address) + "03210000" +
              NumberToText(static_cast<std::uint32_t>(family.statusRegisters), 16, 2);
     },
     [](const GRouting& routing, const std::string& body) {
       return HexAddress(routing.address) + body;
     },
     false},
    {Framing::StxEtx,
     [](const DriveFamily&, const GRouting& routing, int) {
       return CharacterMessage(routing.address, "09");
     },
     [](const GRouting& routing, const std::string& body) {
       return CharacterMessage(routing.address, body);
     },
     false},
    {Framing::Plain,
     [](const DriveFamily&, const GRouting& routing, int gItem) {
       return GMessage('Q', routing, NumberToText(static_cast<std::uint32_t>(gItem), 10, 2));
     },
     [](const GRouting& routing, const std::string& body) { return GMessage('P', routing, body); },
     true},
};

constexpr bool CoversEveryFraming() {
  for (Framing framing : kAllFramings) {
    int found = 0;
    for (const FramingMessages& row : kFramingMessages) found += row.framing == framing ? 1 : 0;
    if (found != 1) return false;
  }
  return true;
}
static_assert(CoversEveryFraming());

const FramingMessages& MessagesOf(Family family) {
  const Framing framing = DescriptionOf(family).framing;
  for (const FramingMessages& row : kFramingMessages) {
    if (row.framing == framing) return row;
  }
  return kFramingMessages[0];  // unreachable: every framing has its row
}

}  // namespace

std::string StatusRequest(Family family, std::uint32_t address, bool broadcast, int gItem) {
  return MessagesOf(family).status(DescriptionOf(family), {address, broadcast}, gItem);
}

bool StatusAsksOneItem(Family family) { return MessagesOf(family).asksOneItem; }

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

namespace {

// What each family writes to hand the frequency command or the operation command to the line,
// and the write that carries a frequency command before it; framed by the family's framing.
// Empty where the family has no such request.
struct FamilyWrites {
  Family family;
  const char* freqCom;
  const char* pu;
  const char* frequencyPrefix;
};

constexpr std::array<FamilyWrites, 7> kFamilyWrites = {{
    {Family::K, "0602000004", "0602010003", "062001"},
    {Family::G, "000002", "010003", ""},
    {Family::W, "0602000004", "0602010003", "062001"},
    {Family::Q, "1702000004", "1702010003", "170007"},
    {Family::X, "17000003", "17010003", "1742"},
    {Family::x, "0600000003", "0600010003", "062001"},
    {Family::J, "", "", "062001"},
}};
static_assert(CoversEveryFamily(kFamilyWrites));

}  // namespace

std::string ControlSourceRequest(Family family, ControlSource which, const GRouting& routing) {
  const FamilyWrites& writes = RowOf(kFamilyWrites, family);
  const std::string body = which == ControlSource::FreqCom ? writes.freqCom : writes.pu;
  return body.empty() ? std::string() : MessagesOf(family).write(routing, body);
}

std::string FrequencyWriteRequest(Family family, std::uint32_t address,
                                  std::uint32_t frequencyCommand) {
  const std::string prefix = RowOf(kFamilyWrites, family).frequencyPrefix;
  if (prefix.empty()) return {};
  return MessagesOf(family).write({address, false}, prefix + NumberToText(frequencyCommand, 16, 4));
}
