/*
 * Holds, for each drive family, the parameter numbers marked FixedFirst or Twice, looked up by the
 * parameter's digit string. The digit width differs by family: four digits for K, W and Q, three
 * for X and x, two for G. kRestrictions holds one row per family, and CoversEveryFamily checks it
 * at compile time. RestrictionOf tests the fixed-first list before the twice list.
 */
#include "params/restricted_parameters.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kFixedFirstK[] = {"0404", "0405", "0406", "0407", "0408"};
constexpr std::string_view kTwiceK[] = {"0101", "0102", "0103", "0104", "0105", "0106", "0107",
                                        "0108", "0700", "0701", "0809", "0811", "0813"};
constexpr std::string_view kFixedFirstW[] = {"0404", "0405", "0406", "0407", "0408", "0409"};
constexpr std::string_view kTwiceW[] = {"0101", "0102", "0103", "0104", "0105", "0106",
                                        "0107", "0108", "0700", "0701", "0808", "0809",
                                        "0810", "0811", "0812", "0813"};
constexpr std::string_view kTwiceQ[] = {"0407", "0408", "0409", "0101", "0102", "0103",
                                        "0104", "0105", "0106", "0107", "0108", "0700",
                                        "0701", "0810", "0811", "0812"};
constexpr std::string_view kFixedFirstX[] = {"038", "039", "040", "041", "042"};
constexpr std::string_view kTwiceX[] = {"004", "005", "006", "007", "008", "009", "036",
                                        "037", "052", "053", "067", "068", "069"};
constexpr std::string_view kTwiceG[] = {"04", "05", "06", "07", "08", "09", "36", "37",
                                        "38", "39", "40", "41", "67", "68", "69", "70"};

// X and x share their lists. Q, G and J have no fixed-first list, and J has no lists at all, so
// every J lookup gives None.
constexpr std::array<FamilyRestrictions, 7> kRestrictions = {{
    {Family::K, kFixedFirstK, 0, kTwiceK, true},
    {Family::W, kFixedFirstW, 0, kTwiceW, false},
    {Family::Q, {}, 0, kTwiceQ, false},
    {Family::X, kFixedFirstX, 20, kTwiceX, false},
    {Family::x, kFixedFirstX, 20, kTwiceX, false},
    {Family::G, {}, 0, kTwiceG, false},
    {Family::J, {}, 0, {}, false},
}};
static_assert(CoversEveryFamily(kRestrictions));

// Matching is exact on the whole string: "404" does not match "0404", and an empty list holds
// nothing.
bool Holds(std::span<const std::string_view> names, std::string_view digits) {
  return std::find(names.begin(), names.end(), digits) != names.end();
}

}  // namespace

const FamilyRestrictions& RestrictionsOf(Family family) { return RowOf(kRestrictions, family); }

// A number in both lists would report FixedFirst, since that list is checked first. The caller
// must pass the digits at the family's width.
Restriction RestrictionOf(Family family, std::string_view digits) {
  const FamilyRestrictions& row = RestrictionsOf(family);
  if (Holds(row.fixedFirst, digits)) return Restriction::FixedFirst;
  if (Holds(row.twice, digits)) return Restriction::Twice;
  return Restriction::None;
}
