#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/family.h"

// The four kinds of lines in the parameter list. A line is the record itself: its first character
// is the family code, then ": ", then the entry.
enum class EntryKind { Parameter, Address, Direction, Frequency, Unknown };

// The entry layouts of one family, written with zeros in every digit position. A family without
// address, direction or frequency entries has empty texts there. The 23 layouts of all families
// are the complete set of lines a parameter data file may hold.
struct FamilyEntryLayouts {
  Family family;
  std::string_view parameter;
  std::string_view address;
  std::string_view forward;
  std::string_view reverse;
  std::string_view frequency;
};

std::span<const FamilyEntryLayouts> EntryLayoutTable();
const FamilyEntryLayouts& EntryLayoutsOf(Family family);

// The family a line begins with; none for a line that names none.
std::optional<Family> FamilyOfLine(std::string_view line);

// How a family numbers its parameters, in the line and on the wire:
//   GroupIndex  K, W, Q   Pr.04-11 [04-0BH]  group and index, two decimal and two hex digits each
//   Four        J         Pr.0300 [012CH]    the number, four decimal and four hex digits
//   Three       X, x      Pr.038 [26H]       the number, three decimal and two hex digits
//   Two         G         Pr.38              the number, two decimal digits, no address
enum class Numbering { GroupIndex, Four, Three, Two };

struct FamilyNumbering {
  Family family;
  Numbering numbering;
  bool driveFields;  // K lines carry the default, maximum, minimum and attribute (D, M, m, A)
  // The largest content the family's write request can carry: G writes four decimal digits.
  std::uint32_t contentMaximum;
};

std::span<const FamilyNumbering> NumberingTable();
const FamilyNumbering& NumberingOf(Family family);
// The numbering of the family a line begins with; null for a line that names none.
const FamilyNumbering* NumberingOfLine(std::string_view line);

// Decimal digits of the parameter number as the detail panel shows it ("04-11" has 5) and the hex
// digits of its bracketed address (0 for G).
int NumberTextLength(Numbering numbering);
int AddressHexDigits(Numbering numbering);

// Dir first, then Freq, then Ad., then Pr.: the first that the line contains decides.
EntryKind ClassifyEntry(std::string_view line);
