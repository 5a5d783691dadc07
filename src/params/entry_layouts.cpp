/*
 * Holds the per-family tables behind list lines. kLayouts keeps each entry kind's template.
 * kNumbering keeps how each family numbers its parameters, whether it carries drive fields, and
 * its content limit. Rows are found by family through RowOf, or through the letter that begins a
 * line. NumberTextLength and AddressHexDigits turn a Numbering into the field widths that
 * entry_fields uses to cut lines.
 */
#include "params/entry_layouts.h"

#include <array>

namespace {

constexpr std::array<FamilyEntryLayouts, 7> kLayouts = {{
    {Family::K, "K: Pr.00-00 [00-00H], C00000, D00000, M00000, m00000, A00000",
     "K: Ad.00-00H, C00000", "K: Dir=FWD", "K: Dir=REV", "K: Freq=C00000"},
    {Family::W, "W: Pr.00-00 [00-00H], C00000", "W: Ad.00-00H, C00000", "W: Dir=FWD", "W: Dir=REV",
     "W: Freq=C00000"},
    {Family::J, "J: Pr.0000 [0000H], C00000", "J: Ad.00-00H, C00000", "J: Dir=FWD", "J: Dir=REV",
     "J: Freq=C00000"},
    {Family::x, "x: Pr.000 [00H], C00000", "x: Ad.00-00H, C00000", "x: Dir=FWD", "x: Dir=REV",
     "x: Freq=C00000"},
    {Family::Q, "Q: Pr.00-00 [00-00H], C00000", "", "", "", ""},
    {Family::G, "G: Pr.00, C00000", "", "", "", ""},
    {Family::X, "X: Pr.000 [00H], C00000", "", "", "", ""},
}};
static_assert(CoversEveryFamily(kLayouts));

// The row order differs from kLayouts; every lookup goes by family, not by position.
constexpr std::array<FamilyNumbering, 7> kNumbering = {{
    {Family::K, Numbering::GroupIndex, true, 65535},
    {Family::W, Numbering::GroupIndex, false, 65535},
    {Family::Q, Numbering::GroupIndex, false, 65535},
    {Family::J, Numbering::Four, false, 65535},
    {Family::X, Numbering::Three, false, 65535},
    {Family::x, Numbering::Three, false, 65535},
    {Family::G, Numbering::Two, false, 9999},
}};
static_assert(CoversEveryFamily(kNumbering));

bool Contains(std::string_view line, std::string_view part) {
  return line.find(part) != std::string_view::npos;
}

}  // namespace

std::span<const FamilyEntryLayouts> EntryLayoutTable() { return kLayouts; }

const FamilyEntryLayouts& EntryLayoutsOf(Family family) { return RowOf(kLayouts, family); }

std::optional<Family> FamilyOfLine(std::string_view line) {
  // An empty line has no first character, so it names no family.
  if (line.empty()) return std::nullopt;
  return FamilyOfLetter(line.front());
}

std::span<const FamilyNumbering> NumberingTable() { return kNumbering; }

const FamilyNumbering& NumberingOf(Family family) { return RowOf(kNumbering, family); }

const FamilyNumbering* NumberingOfLine(std::string_view line) {
  const std::optional<Family> family = FamilyOfLine(line);
  return family ? &NumberingOf(*family) : nullptr;
}

int NumberTextLength(Numbering numbering) {
  switch (numbering) {
    case Numbering::GroupIndex:
      // The 5 counts the separator: "04-11".
      return 5;
    case Numbering::Four:
      return 4;
    case Numbering::Three:
      return 3;
    case Numbering::Two:
      return 2;
  }
  // Reached only for a value outside the enumerators.
  return 0;
}

int AddressHexDigits(Numbering numbering) {
  switch (numbering) {
    // ReadParameterKey does not use GroupIndex's 4; it reads the two hex pairs of "[hh-llH]"
    // separately.
    case Numbering::GroupIndex:
    case Numbering::Four:
      return 4;
    case Numbering::Three:
      return 2;
    case Numbering::Two:
      return 0;
  }
  return 0;
}

EntryKind ClassifyEntry(std::string_view line) {
  // These are substring tests anywhere in the line, so the order decides a line that holds more
  // than one of the words.
  if (Contains(line, "Dir")) return EntryKind::Direction;
  if (Contains(line, "Freq")) return EntryKind::Frequency;
  if (Contains(line, "Ad.")) return EntryKind::Address;
  if (Contains(line, "Pr.")) return EntryKind::Parameter;
  return EntryKind::Unknown;
}
