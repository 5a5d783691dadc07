/*
 * Holds one constant row per drive family that describes how the simulated drive frames and
 * answers requests. SimFamilyOf hands out a row by family.
 */
#include "sim/sim_families.h"

#include <array>

namespace {

// The columns follow SimFamily's field order. For example, Q frames characters, has no RTU, uses
// four hex digits per parameter address, and takes its frequency command from parameter 0x0007.
constexpr std::array<SimFamily, 7> kSimFamilies = {{
    {Family::K, LineFraming::Modbus, true, true, true, 0, std::nullopt},
    {Family::G, LineFraming::G, true, false, false, 0, std::nullopt},
    {Family::W, LineFraming::Modbus, true, false, false, 0, std::nullopt},
    {Family::Q, LineFraming::Characters, false, false, false, 4, 0x0007},  // Pr.00-07
    {Family::X, LineFraming::Characters, false, false, false, 2, 0x42},
    {Family::x, LineFraming::Modbus, true, false, false, 0, std::nullopt},
    {Family::J, LineFraming::Modbus, false, true, false, 0, std::nullopt},
}};
// Compilation fails if CoversEveryFamily rejects the table.
static_assert(CoversEveryFamily(kSimFamilies));

}  // namespace

const SimFamily& SimFamilyOf(Family family) { return RowOf(kSimFamilies, family); }
