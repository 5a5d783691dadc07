/*
 * Turns a load answer that already passed the check into list lines. ParameterEntryOf picks the
 * family's row in kLayouts to pull the content (and for K the maximum, minimum and attribute) out
 * of the message, takes the default from DefaultValue and hands everything to ParameterLine.
 * DirFreqEntriesOf and AddressEntryOf read their registers directly and build their lines with the
 * entry_lines builders.
 */
#include "params/answer_entries.h"

#include <array>

#include "params/default_values.h"
#include "params/entry_lines.h"

namespace {

constexpr std::uint16_t kForwardBit = 0x1000;  // bit 10h of 2101h's high byte

struct LoadedValue {
  std::uint32_t content = 0;
  // Only family K's reader fills these; the others leave them zero, and ParameterLine prints them
  // only for families with drive fields.
  DriveFields drive;
};

// One row per family: where its answer holds the value.
struct ParameterAnswerLayout {
  Family family;
  // Each family's reader, picked by RowOf in ParameterEntryOf.
  LoadedValue (*read)(const AnswerMessage& message);
};

LoadedValue OneRegister(const AnswerMessage& m) { return {m.registerAt(0), {}}; }

constexpr std::array<ParameterAnswerLayout, 7> kLayouts = {{
    {Family::K,
     [](const AnswerMessage& m) {
       // defaultValue is left 0 because ParameterEntryOf overwrites it from the table; registers 1
       // to 3 fill maximum, minimum and attribute in DriveFields' order.
       return LoadedValue{m.registerAt(0), {0, m.registerAt(1), m.registerAt(2), m.registerAt(3)}};
     }},
    {Family::W, OneRegister},
    {Family::J, OneRegister},
    {Family::x, OneRegister},
    // GG II vvvv after the command.
    {Family::Q,
     [](const AnswerMessage& m) {
       return LoadedValue{m.hexField(4, 4), {}};
     }},
    // aa vvvv after the command.
    {Family::X,
     [](const AnswerMessage& m) {
       return LoadedValue{m.hexField(2, 4), {}};
     }},
    {Family::G,
     [](const AnswerMessage& m) {
       return LoadedValue{m.decimalValue(), {}};
     }},
}};
static_assert(CoversEveryFamily(kLayouts));

}  // namespace

std::string ParameterEntryOf(Family family, const AnswerMessage& message, std::uint32_t group,
                             std::uint32_t index) {
  LoadedValue value = RowOf(kLayouts, family).read(message);
  // Set for every family but printed only on K lines; a group or index outside the table gives 0.
  value.drive.defaultValue = static_cast<std::uint32_t>(DefaultValue(group, index));
  return ParameterLine(family, group, index, value.content, value.drive);
}

DirFreqEntries DirFreqEntriesOf(Family family, const AnswerMessage& message) {
  // The direction is one bit of the first register: 0x1234 has 0x1000 set and gives FWD, while
  // 0x0234 gives REV.
  const bool forward = (message.registerAt(0) & kForwardBit) != 0;
  return {DirectionLine(family, forward), FrequencyLine(family, message.registerAt(1))};
}

std::string AddressEntryOf(Family family, const AnswerMessage& message, std::uint32_t address,
                           bool byteFunction) {
  const std::uint32_t value =
      byteFunction ? (message.data.empty() ? 0u : message.data.front()) : message.registerAt(0);
  return AddressLine(family, address, value);
}
