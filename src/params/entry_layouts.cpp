#include "params/entry_layouts.h"

#include "params/family_rows.h"

namespace {

constexpr FamilyEntryLayouts kLayouts[] = {
    {'K', "K: Pr.00-00 [00-00H], C00000, D00000, M00000, m00000, A00000", "K: Ad.00-00H, C00000",
     "K: Dir=FWD", "K: Dir=REV", "K: Freq=C00000"},
    {'W', "W: Pr.00-00 [00-00H], C00000", "W: Ad.00-00H, C00000", "W: Dir=FWD", "W: Dir=REV",
     "W: Freq=C00000"},
    {'J', "J: Pr.0000 [0000H], C00000", "J: Ad.00-00H, C00000", "J: Dir=FWD", "J: Dir=REV",
     "J: Freq=C00000"},
    {'x', "x: Pr.000 [00H], C00000", "x: Ad.00-00H, C00000", "x: Dir=FWD", "x: Dir=REV",
     "x: Freq=C00000"},
    {'Q', "Q: Pr.00-00 [00-00H], C00000", "", "", "", ""},
    {'G', "G: Pr.00, C00000", "", "", "", ""},
    {'X', "X: Pr.000 [00H], C00000", "", "", "", ""},
};

constexpr FamilyNumbering kNumbering[] = {
    {'K', Numbering::GroupIndex, true, 65535},  {'W', Numbering::GroupIndex, false, 65535},
    {'Q', Numbering::GroupIndex, false, 65535}, {'J', Numbering::Four, false, 65535},
    {'X', Numbering::Three, false, 65535},      {'x', Numbering::Three, false, 65535},
    {'G', Numbering::Two, false, 9999},
};

bool Contains(std::string_view line, std::string_view part) {
  return line.find(part) != std::string_view::npos;
}

}  // namespace

std::span<const FamilyEntryLayouts> EntryLayoutTable() { return kLayouts; }

const FamilyEntryLayouts* EntryLayoutsOf(char family) {
  return FindFamilyRow(EntryLayoutTable(), family);
}

std::span<const FamilyNumbering> NumberingTable() { return kNumbering; }

const FamilyNumbering* NumberingOf(char family) { return FindFamilyRow(NumberingTable(), family); }

int NumberTextLength(Numbering numbering) {
  switch (numbering) {
    case Numbering::GroupIndex:
      return 5;
    case Numbering::Four:
      return 4;
    case Numbering::Three:
      return 3;
    case Numbering::Two:
      return 2;
  }
  return 0;
}

int AddressHexDigits(Numbering numbering) {
  switch (numbering) {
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
  if (Contains(line, "Dir")) return EntryKind::Direction;
  if (Contains(line, "Freq")) return EntryKind::Frequency;
  if (Contains(line, "Ad.")) return EntryKind::Address;
  if (Contains(line, "Pr.")) return EntryKind::Parameter;
  return EntryKind::Unknown;
}
