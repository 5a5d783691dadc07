/*
 * Builds the parameter manager's request texts per drive family, before framing. Two tables give
 * each family its address format, its read and write builders, its capabilities and its
 * direct-write address field; lookups go through RowOf, and the static_asserts reject a table
 * missing a family. The free functions build the fixed Modbus requests for block reads, direction
 * and frequency, address loads and writes, and check typed addresses against a width and base.
 */
#include "params/parameter_requests.h"

#include <algorithm>
#include <cctype>

#include "core/hex_text.h"

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';

// Ss writes the slave as two hex digits, Dd as two decimal digits for family G, Hex4 as four hex
// digits; slave 10 gives "0A" from Ss and "10" from Dd.
std::string Ss(std::uint32_t slave) { return NumberToText(slave, 16, 2); }
std::string Dd(std::uint32_t slave) { return NumberToText(slave, 10, 2); }
std::string Hex4(std::uint32_t value) { return NumberToText(value, 16, 4); }

// The register count arrives as ready text: K asks for "0004" registers per parameter, the other
// Modbus families for "0001".
std::string ModbusRead(std::uint32_t slave, std::string_view address, const char* count) {
  return Ss(slave) + "03" + std::string(address) + count;
}

std::string ModbusWrite(std::uint32_t slave, std::string_view address, std::uint32_t value) {
  return Ss(slave) + "06" + std::string(address) + Hex4(value);
}

std::string CharacterRead(std::uint32_t slave, std::string_view address) {
  return kStx + Ss(slave) + "08" + std::string(address) + kEtx;
}

std::string CharacterWrite(std::uint32_t slave, std::string_view address, std::uint32_t value) {
  return kStx + Ss(slave) + "17" + std::string(address) + Hex4(value) + kEtx;
}

std::string GRead(std::uint32_t slave, std::string_view number) {
  // The G requests carry the slave in decimal and the parameter number as given; the write adds
  // the value as four decimal digits.
  return std::string{'R', '\x03', '\x01'} + Dd(slave) + std::string(number);
}

std::string GWrite(std::uint32_t slave, std::string_view number, std::uint32_t value) {
  return std::string{'P', '\x03', '\x01'} + Dd(slave) + std::string(number) +
         NumberToText(value, 10, 4);
}

// A block answer of twelve registers is 59 characters in ASCII, short of the 60 at which a
// partial answer is dropped as noise.
constexpr int kBlockParameters = 12;

// Rows that leave out the trailing fields take the struct's defaults: Q, X and G get no byte load,
// no block read and no register-count reads. K reads bytes but has no block read, since each
// parameter takes four registers.
constexpr std::array<FamilyParameterRequests, 7> kRequests = {{
    {Family::K, 4, 16, [](std::uint32_t s, std::string_view a) { return ModbusRead(s, a, "0004"); },
     ModbusWrite, true, 0, true},
    {Family::W, 4, 16, [](std::uint32_t s, std::string_view a) { return ModbusRead(s, a, "0001"); },
     ModbusWrite, false, kBlockParameters, true},
    {Family::J, 4, 16, [](std::uint32_t s, std::string_view a) { return ModbusRead(s, a, "0001"); },
     ModbusWrite, false, kBlockParameters, true},
    // x addresses its parameters by one byte: SS 03 00aa 0001, SS 0600 aa vvvv.
    {Family::x, 4, 16, [](std::uint32_t s, std::string_view a) { return ModbusRead(s, a, "0001"); },
     ModbusWrite, false, kBlockParameters, true},
    {Family::Q, 4, 16, CharacterRead, CharacterWrite},
    {Family::X, 2, 16, CharacterRead, CharacterWrite},
    {Family::G, 2, 10, GRead, GWrite},
}};
// The build fails unless every family has a row in the table.
static_assert(CoversEveryFamily(kRequests));

// The five four-digit hex families share one layout; X uses two hex characters and G two decimal
// ones.
constexpr std::array<WriteAddressField, 7> kWriteAddressFields = {{
    {Family::K, 4, 16, "H......", ">aaaaH;0;0", "0003"},
    {Family::W, 4, 16, "H......", ">aaaaH;0;0", "0003"},
    {Family::Q, 4, 16, "H......", ">aaaaH;0;0", "0003"},
    {Family::J, 4, 16, "H......", ">aaaaH;0;0", "0003"},
    {Family::x, 4, 16, "H......", ">aaaaH;0;0", "0003"},
    {Family::X, 2, 16, "......", ">aaH;0;0", "00"},
    {Family::G, 2, 10, "......", ">aa;0;0", "00"},
}};
static_assert(CoversEveryFamily(kWriteAddressFields));

}  // namespace

const WriteAddressField& WriteAddressFieldOf(Family family) {
  return RowOf(kWriteAddressFields, family);
}

std::span<const FamilyParameterRequests> ParameterRequestsTable() { return kRequests; }

const FamilyParameterRequests& ParameterRequestsOf(Family family) {
  return RowOf(kRequests, family);
}

// The address is written in the family's base and width, e.g. address 5 for G gives "05".
std::string RequestAddressText(const FamilyParameterRequests& requests, std::uint32_t address) {
  return NumberToText(address, requests.addressBase, requests.addressDigits);
}

std::string RegisterReadRequest(std::uint32_t slave, std::uint32_t address, int count) {
  return Ss(slave) + "03" + Hex4(address) + Hex4(static_cast<std::uint32_t>(count));
}

// Always two registers from 2101h, whatever the slave's family.
std::string DirFreqRequest(std::uint32_t slave) { return Ss(slave) + "0321010002"; }

std::string AddressLoadRequest(std::uint32_t slave, std::uint32_t address, bool byteFunction) {
  // Function 04 when the byte box applies, otherwise 03; one register either way.
  return Ss(slave) + (byteFunction ? "04" : "03") + Hex4(address) + "0001";
}

std::string AddressWriteRequest(std::uint32_t slave, std::uint32_t address, std::uint32_t value) {
  return ModbusWrite(slave, Hex4(address), value);
}

std::optional<std::string> TypedAddressDigits(std::string_view typed, int width, int base) {
  // The typed text is first brought to `width` with "0" in the unfilled positions, so a short
  // entry is not refused for its length.
  std::string digits = FixedWidthZeroText(typed, width);
  for (char& c : digits) {
    // Upper-casing lets "1a" pass as "1A" in base 16; in base 10 any letter, and in either base
    // any other character, empties the result.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool decimal = c >= '0' && c <= '9';
    const bool hex = c >= 'A' && c <= 'F';
    if (!decimal && !(base == 16 && hex)) return std::nullopt;
  }
  return digits;
}
