#pragma once

#include <array>
#include <iterator>
#include <optional>

// A drive family by its product letter; case matters: X and x are different families. What a
// family is and does is looked up in tables keyed by it (the description of every family in
// comm/families.h, and each subsystem's own tables), never compared letter by letter.
enum class Family : char { K = 'K', G = 'G', W = 'W', Q = 'Q', X = 'X', x = 'x', J = 'J' };

// Every family, in the order the communication format dialog lists them.
inline constexpr std::array<Family, 7> kAllFamilies = {Family::K, Family::G, Family::W, Family::Q,
                                                       Family::X, Family::x, Family::J};

// The letter as the setting text and the window caption write it ("K-Type").
constexpr char LetterOf(Family family) { return static_cast<char>(family); }

// The family of a letter, or nothing for a letter that names none.
constexpr std::optional<Family> FamilyOfLetter(char letter) {
  for (Family family : kAllFamilies) {
    if (LetterOf(family) == letter) return family;
  }
  return std::nullopt;
}

// How the Modbus families carry a request (CommMode): ASCII text or binary RTU. The other families
// ignore it.
enum class ModbusMode : char { Ascii = 'A', Rtu = 'R' };

// A table with one row per family, each row naming its family first:
//   constexpr std::array<Row, 7> kRows{{{Family::K, ...}, {Family::G, ...}, ...}};
//   static_assert(CoversEveryFamily(kRows));
//   const Row& row = RowOf(kRows, family);
template <typename Rows>
constexpr bool CoversEveryFamily(const Rows& rows) {
  for (Family family : kAllFamilies) {
    int found = 0;
    for (const auto& row : rows) found += row.family == family ? 1 : 0;
    if (found != 1) return false;
  }
  return true;
}

template <typename Rows>
constexpr const auto& RowOf(const Rows& rows, Family family) {
  for (const auto& row : rows) {
    if (row.family == family) return row;
  }
  return *std::begin(rows);  // unreachable for a table that covers every family
}
