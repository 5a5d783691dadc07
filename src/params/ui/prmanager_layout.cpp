/*
 * Holds one layout row per family, with only family K offering the byte box, and looks up a
 * family's row from that table.
 */
#include "params/ui/prmanager_layout.h"

#include <array>

namespace {

constexpr std::array<PrManagerFamilyLayout, 7> kLayouts = {{
    {Family::K, true},
    {Family::G, false},
    {Family::W, false},
    {Family::Q, false},
    {Family::X, false},
    {Family::x, false},
    {Family::J, false},
}};
static_assert(CoversEveryFamily(kLayouts));

}  // namespace

const PrManagerFamilyLayout& PrManagerLayoutOf(Family family) { return RowOf(kLayouts, family); }
