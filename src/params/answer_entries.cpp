#include "params/answer_entries.h"

#include <algorithm>
#include <string_view>

#include "params/default_values.h"
#include "params/entry_fields.h"
#include "params/entry_lines.h"
#include "params/family_rows.h"

namespace {

constexpr std::uint8_t kForwardBit = 0x10;

std::uint32_t Register(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] << 8 | bytes[at + 1]);
}

std::string_view Characters(const Answer& answer, std::size_t at, std::size_t count) {
  return std::string_view(reinterpret_cast<const char*>(answer.bytes.data()) + at, count);
}

struct LoadedValue {
  std::uint32_t content = 0;
  DriveFields drive;
};

using ValueReader = std::optional<LoadedValue> (*)(const Answer& answer);

// One row per family: what its answer holds, and where.
struct ParameterAnswerLayout {
  char family;
  std::size_t length;
  ValueReader read;
};

std::optional<LoadedValue> OneRegister(const Answer& answer) {
  return LoadedValue{Register(answer.bytes, 3), {}};
}

constexpr ParameterAnswerLayout kLayouts[] = {
    {'K', 3 + 8,
     [](const Answer& a) -> std::optional<LoadedValue> {
       return LoadedValue{Register(a.bytes, 3),
                          {0, Register(a.bytes, 5), Register(a.bytes, 7), Register(a.bytes, 9)}};
     }},
    {'W', 3 + 2, OneRegister},
    {'J', 3 + 2, OneRegister},
    {'x', 3 + 2, OneRegister},
    // STX SS "08" GG II vvvv ETX: the value at characters 9 to 12.
    {'Q', 13,
     [](const Answer& a) -> std::optional<LoadedValue> {
       const auto value = HexFieldValue(Characters(a, 9, 4));
       if (!value) return std::nullopt;
       return LoadedValue{*value, {}};
     }},
    // STX SS "08" aa vvvv ETX: the value at characters 7 to 10.
    {'X', 11,
     [](const Answer& a) -> std::optional<LoadedValue> {
       const auto value = HexFieldValue(Characters(a, 7, 4));
       if (!value) return std::nullopt;
       return LoadedValue{*value, {}};
     }},
    // "R" 03h 06h DD nn dddd: four decimal digits at characters 7 to 10.
    {'G', 11,
     [](const Answer& a) -> std::optional<LoadedValue> {
       const auto value = DecimalFieldValue(Characters(a, 7, 4));
       if (!value) return std::nullopt;
       return LoadedValue{*value, {}};
     }},
};

const ParameterAnswerLayout* LayoutOf(char family) {
  return FindFamilyRow<ParameterAnswerLayout>(kLayouts, family);
}

}  // namespace

std::size_t ParameterAnswerLength(char family) {
  const ParameterAnswerLayout* layout = LayoutOf(family);
  return layout == nullptr ? 0 : layout->length;
}

std::optional<std::string> ParameterEntryOf(const Answer& answer, std::uint32_t group,
                                            std::uint32_t index) {
  const ParameterAnswerLayout* layout = LayoutOf(answer.familyCode);
  if (layout == nullptr || answer.bytes.size() < layout->length) return std::nullopt;
  std::optional<LoadedValue> value = layout->read(answer);
  if (!value) return std::nullopt;
  value->drive.defaultValue = static_cast<std::uint32_t>(DefaultValue(group, index));
  return ParameterLine(answer.familyCode, group, index, value->content, value->drive);
}

DirFreqEntries DirFreqEntriesOf(const Answer& answer) {
  const bool forward = (answer.bytes.at(3) & kForwardBit) != 0;
  return {DirectionLine(answer.familyCode, forward),
          FrequencyLine(answer.familyCode, Register(answer.bytes, 5))};
}

std::size_t AddressAnswerLength(bool byteFunction) { return byteFunction ? 3 + 1 : 3 + 2; }

std::string AddressEntryOf(const Answer& answer, std::uint32_t address, bool byteFunction) {
  const std::uint32_t value = byteFunction ? answer.bytes.at(3) : Register(answer.bytes, 3);
  return AddressLine(answer.familyCode, address, value);
}
