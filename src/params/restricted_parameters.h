#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/family.h"

// Parameters that limit others must be written in order. Per family, some get a fixed first value
// in list order and their own value after the whole list (fixed-first); others get their own value
// both times. Parameters are named by the digits of their number without separator: "0404" for
// Pr.04-04, "038" for Pr.038, "04" for G's Pr.04.
struct FamilyRestrictions {
  Family family;
  std::span<const std::string_view> fixedFirst;
  std::uint32_t firstValue;  // 0, or 20 (0014h) for X and x
  std::span<const std::string_view> twice;
  // Family K writes neither read-only parameters (attribute bit 8), nor Pr.00-00, nor its
  // password parameters Pr.00-07 and Pr.00-08.
  bool skipChecks;
};

enum class Restriction { None, FixedFirst, Twice };

// J's row is empty: it has no restricted parameters.
const FamilyRestrictions& RestrictionsOf(Family family);
Restriction RestrictionOf(Family family, std::string_view digits);
