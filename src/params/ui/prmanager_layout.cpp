#include "params/ui/prmanager_layout.h"

#include <array>

namespace {

constexpr std::array<PrManagerFamilyLayout, 7> kLayouts = {{
    // family, groups, max no., 10+11, addresses, byte, width, H, start
    {Family::K, 0, -1, false, true, true, 4, true, "0003"},
    {Family::W, 1, -1, true, true, false, 4, true, "0003"},
    {Family::Q, 2, -1, true, false, false, 4, true, "0003"},
    {Family::G, -1, 0, false, false, false, 2, false, "00"},
    {Family::X, -1, 1, false, false, false, 2, true, "00"},
    {Family::x, -1, 1, false, true, false, 4, true, "0003"},
    {Family::J, -1, 2, false, true, false, 4, true, "0003"},
}};
static_assert(CoversEveryFamily(kLayouts));

}  // namespace

const PrManagerFamilyLayout& PrManagerLayoutOf(Family familyCode) {
  return RowOf(kLayouts, familyCode);
}
