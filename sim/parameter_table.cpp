/*
 * Builds each family's default parameter table, writes single parameters under their range and
 * read-only rules, and overrides values from a parameter data file. Per-family constants live in
 * one constexpr row per family, which ParametersOf looks up. That row drives the numbering, the
 * special entries, the control sources, and how a file line gives its address.
 */
#include "sim/parameter_table.h"

#include <array>
#include <fstream>
#include <span>

namespace {

// A parameter whose default value or range differs from a plain 0..9999 setting, together with the
// address it replaces.
struct SpecialParameter {
  std::uint16_t address;
  Parameter parameter;
};

struct FamilyParameters {
  Family family;
  std::span<const int> groupSizes;  // empty: parameters are numbered 0 .. numbered - 1
  // The count of parameters numbered 0 .. numbered - 1. It is zero for grouped families, whose
  // numbering comes from groupSizes instead.
  int numbered;
  std::span<const SpecialParameter> special;
  ControlSources sources;
  bool numberOnly;  // G's lines carry the number alone, no bracketed address
};

// A parameter whose value is fixed at code, with a 0..65535 range and the read-only attribute, so
// WriteParameter rejects it.
constexpr Parameter kReadOnlyCode(std::uint16_t code) {
  return {code, 0, 65535, kReadOnlyAttribute};
}
// Fields in Parameter order: value 6000, minimum 5000, maximum 40000, attribute 0.
constexpr Parameter kMaxFrequency{6000, 5000, 40000, 0};
constexpr Parameter kSource{0, 0, 4, 0};

// Sizes of the groups (K, W, Q) or the count of numbered parameters, and the parameters that are
// not plain 0..9999 settings: the drive's identity code, the maximum frequency, the sources.
// The sources hand frequency and operation to the serial line (J has none).
constexpr int kGroupsK[] = {9, 18, 6, 7, 10, 17, 11, 4, 18, 5};
constexpr int kGroupsW[] = {10, 22, 7, 10, 11, 32, 12, 9, 19, 5, 15, 5};
constexpr int kGroupsQ[] = {11, 18, 5, 8, 11, 16, 11, 2, 16, 5, 7, 6};
constexpr SpecialParameter kSpecialK[] = {
    {0x0000, kReadOnlyCode(11)}, {0x0100, kMaxFrequency}, {0x0200, kSource}, {0x0201, kSource}};
constexpr SpecialParameter kSpecialW[] = {
    {0x0000, kReadOnlyCode(12)}, {0x0100, kMaxFrequency}, {0x0200, kSource}, {0x0201, kSource}};
constexpr SpecialParameter kSpecialQ[] = {
    {0x0000, kReadOnlyCode(13)}, {0x0100, kMaxFrequency}, {0x0200, kSource}, {0x0201, kSource}};
constexpr SpecialParameter kSpecialX[] = {{0, kSource}, {1, kSource}, {2, kMaxFrequency}};
constexpr SpecialParameter kSpecialJ[] = {{0, kReadOnlyCode(14)}, {1, kMaxFrequency}};
constexpr SpecialParameter kSpecialG[] = {
    {0, {0, 0, 3, 0}}, {1, {0, 0, 3, 0}}, {2, {600, 500, 4000, 0}}};

// The frequency source at 0x0200 hands control to the line with value 4, and the operation source
// at 0x0201 with value 3. Both values fall inside kSource's 0..4 range.
constexpr ControlSources kGroupedSources{0x0200, 4, 0x0201, 3};
constexpr ControlSources kNumberedSources{0x0000, 3, 0x0001, 3};

constexpr std::array<FamilyParameters, 7> kFamilyParameters = {{
    {Family::K, kGroupsK, 0, kSpecialK, kGroupedSources, false},
    {Family::W, kGroupsW, 0, kSpecialW, kGroupedSources, false},
    {Family::Q, kGroupsQ, 0, kSpecialQ, kGroupedSources, false},
    {Family::X, {}, 113, kSpecialX, kNumberedSources, false},
    {Family::x, {}, 113, kSpecialX, kNumberedSources, false},
    {Family::J, {}, 10, kSpecialJ, {}, false},
    {Family::G, {}, 81, kSpecialG, {0, 2, 1, 3}, true},
}};
// The table fails to compile when CoversEveryFamily does not hold for it.
static_assert(CoversEveryFamily(kFamilyParameters));

const FamilyParameters& ParametersOf(Family family) { return RowOf(kFamilyParameters, family); }

}  // namespace

ParameterTable MakeParameterTable(Family family) {
  ParameterTable table;
  const FamilyParameters& f = ParametersOf(family);
  // A plain parameter starts at its own index, so that a load shows which value came from where.
  for (std::size_t group = 0; group < f.groupSizes.size(); ++group)
    for (int index = 0; index < f.groupSizes[group]; ++index)
      table[static_cast<std::uint16_t>(group << 8 | index)] = {static_cast<std::uint16_t>(index), 0,
                                                               9999, 0};
  // Numbered parameter n gets the value n, so address 5 starts at 5.
  for (int number = 0; number < f.numbered; ++number)
    table[static_cast<std::uint16_t>(number)] = {static_cast<std::uint16_t>(number), 0, 9999, 0};
  // Special entries are applied after the plain ones, so they replace defaults at the same
  // address. For example, K's 0x0000 becomes the read-only code 11.
  for (const SpecialParameter& special : f.special) table[special.address] = special.parameter;
  return table;
}

WriteResult WriteParameter(ParameterTable& table, std::uint16_t address, std::uint16_t value) {
  auto it = table.find(address);
  if (it == table.end()) return WriteResult::NoSuchAddress;
  Parameter& p = it->second;
  // Read-only is checked before the range, so a read-only parameter is reported as ReadOnly even
  // when the value is also out of range.
  if (p.attribute & kReadOnlyAttribute) return WriteResult::ReadOnly;
  // Both bounds are inclusive, and a rejected value leaves the parameter unchanged.
  if (value < p.minimum || value > p.maximum) return WriteResult::OutOfRange;
  p.value = value;
  return WriteResult::Ok;
}

ControlSources ControlSourcesOf(Family family) { return ParametersOf(family).sources; }

namespace {

// The five decimal digits after `tag` (", C", ", M" ...), or -1 when the line has none.
long FieldAfter(const std::string& line, const std::string& tag) {
  const auto at = line.find(tag);
  if (at == std::string::npos) return -1;
  // Fewer than five characters after the tag gives a shorter string, which fails the size test.
  // Five digits can reach 99999, so callers check against 65535.
  const std::string digits = line.substr(at + tag.size(), 5);
  if (digits.size() != 5 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stol(digits);
}

// The parameter's address: the hex digits in brackets ([01-00H], [0026H], [26H]) or, for family
// G, the two decimal digits after "Pr.".
long AddressOf(const std::string& line, Family family) {
  if (ParametersOf(family).numberOnly) {
    // Offset 6 is the first character after the six-character prefix "G: Pr.".
    const std::string digits = line.substr(6, 2);
    if (digits.size() != 2 || digits.find_first_not_of("0123456789") != std::string::npos)
      return -1;
    return std::stol(digits);
  }
  const auto open = line.find('[');
  const auto close = line.find("H]");
  if (open == std::string::npos || close == std::string::npos || close < open) return -1;
  std::string hex;
  // Dashes are dropped, so "[01-00H]" reads as 0100, which is 0x0100, the group << 8 | index
  // address of group 1, index 0.
  for (char c : line.substr(open + 1, close - open - 1))
    if (c != '-') hex += c;
  if (hex.empty() || hex.size() > 4 ||
      hex.find_first_not_of("0123456789ABCDEF") != std::string::npos)
    return -1;
  // Four hex digits at most keep the address within 0..0xFFFF.
  return std::stol(hex, nullptr, 16);
}

}  // namespace

int LoadParameterFile(ParameterTable& table, Family family, const std::string& path,
                      std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return -1;
  }
  // For example, "K: Pr.", so a line of another family never matches.
  const std::string prefix = std::string(1, LetterOf(family)) + ": Pr.";
  int taken = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(prefix, 0) != 0) continue;  // other families, directions, addresses
    const long address = AddressOf(line, family);
    const long value = FieldAfter(line, ", C");
    // Only the address and the value are required. The file stops at the first bad line, and
    // parameters already changed by earlier lines keep their new values.
    if (address < 0 || value < 0 || value > 65535) {
      *error = "unreadable line: " + line;
      return -1;
    }
    // A line whose address is not in the table adds a new parameter, with the default 0..9999
    // range and attribute 0.
    Parameter& p = table[static_cast<std::uint16_t>(address)];
    p.value = static_cast<std::uint16_t>(value);
    const long maximum = FieldAfter(line, ", M");
    const long minimum = FieldAfter(line, ", m");
    const long attribute = FieldAfter(line, ", A");
    if (maximum >= 0 && maximum <= 65535) p.maximum = static_cast<std::uint16_t>(maximum);
    if (minimum >= 0 && minimum <= 65535) p.minimum = static_cast<std::uint16_t>(minimum);
    if (attribute >= 0 && attribute <= 65535) p.attribute = static_cast<std::uint16_t>(attribute);
    // The range is widened to hold the loaded value, so a later WriteParameter of that same value
    // is not rejected as out of range.
    if (p.value > p.maximum) p.maximum = p.value;
    if (p.value < p.minimum) p.minimum = p.value;
    ++taken;
  }
  return taken;
}
