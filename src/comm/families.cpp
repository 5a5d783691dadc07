/*
 * Holds one constant row per drive family, in the dialog's order, and hands it out by family or by
 * position. The baud and protocol arrays stay in an anonymous namespace; the rows and the exported
 * spans only view them, so several families share one array and every view stays valid for the
 * program's whole run. The dialog index of a family is derived from where its row sits in
 * kDescriptions, not stored in the row.
 */
#include "comm/families.h"

#include <array>

namespace {

// The baud lists are shared: K, W, Q, X and x all view kBaudsK, and only G and J have lists of
// their own.
constexpr std::array<std::string_view, 4> kBaudsK = {"4800", "9600", "19200", "38400"};
constexpr std::array<std::string_view, 3> kBaudsG = {"1200", "2400", "4800"};
constexpr std::array<std::string_view, 1> kBaudsJ = {"9600"};

// The "(n)" that opens each entry equals its position in the array.
constexpr std::array<std::string_view, 9> kListK = {
    "(0)7,N,2 ASCII", "(1)7,E,1 ASCII", "(2)7,O,1 ASCII", "(3)8,N,2 ASCII", "(4)8,E,1 ASCII",
    "(5)8,O,1 ASCII", "(6)8,N,2 RTU",   "(7)8,E,1 RTU",   "(8)8,O,1 RTU"};
constexpr std::array<std::string_view, 6> kListW = {"(0)7,N,2 ASCII", "(1)7,E,1 ASCII",
                                                    "(2)7,O,1 ASCII", "(3)8,N,2 RTU",
                                                    "(4)8,E,1 RTU",   "(5)8,O,1 RTU"};
// Q and X share this list of ASCII entries only; W and x share kListW, which has RTU entries as
// well.
constexpr std::array<std::string_view, 6> kListX = {"(0)7,N,2 ASCII", "(1)7,E,1 ASCII",
                                                    "(2)7,O,1 ASCII", "(3)8,N,2 ASCII",
                                                    "(4)8,E,1 ASCII", "(5)8,O,1 ASCII"};
// The blank after the index keeps this entry from matching any setting text's protocol probe.
constexpr std::array<std::string_view, 1> kListG = {"(0) 8,O,1 R "};
constexpr std::array<std::string_view, 1> kListJ = {"(0)7,N,2 ASCII"};

constexpr std::array<std::string_view, 2> kPorts = {"COM1", "COM2"};

constexpr auto kLf = AnswerEnd::LineFeed;
constexpr auto kEtx = AnswerEnd::EtxPlusTwo;
constexpr auto kQuiet = AnswerEnd::QuietTicks;

// clang-format off
constexpr std::array<DriveFamily, 7> kDescriptions = {{
  // family     name                 bauds    default list    framing          probe   addr reg panel                   bcast  jog    hand   enter  incmd
    {Family::K, "Series K",          kBaudsK, "9600", kListK, Framing::Modbus, kLf,    254, 11, CommandPanel::Standard, false, true,  true,  true,  false},
    {Family::G, "Series G",          kBaudsG, "4800", kListG, Framing::Plain,  kQuiet, 31,  0,  CommandPanel::A,        true,  true,  true,  false, true},
    {Family::W, "Series W",          kBaudsK, "9600", kListW, Framing::Modbus, kLf,    254, 10, CommandPanel::Standard, false, true,  true,  true,  false},
    {Family::Q, "Series Q",          kBaudsK, "9600", kListX, Framing::StxEtx, kEtx,   254, 0,  CommandPanel::M,        false, true,  true,  true,  false},
    {Family::X, "Series X",          kBaudsK, "9600", kListX, Framing::StxEtx, kEtx,   254, 0,  CommandPanel::M,        false, true,  true,  true,  false},
    {Family::x, "Series x (Modbus)", kBaudsK, "9600", kListW, Framing::Modbus, kLf,    254, 10, CommandPanel::Standard, false, true,  true,  false, false},
    {Family::J, "Series J",          kBaudsJ, "9600", kListJ, Framing::Modbus, kEtx,   254, 7,  CommandPanel::Standard, false, false, false, true,  false},
}};
// clang-format on
static_assert(CoversEveryFamily(kDescriptions));

}  // namespace

// These spans view the static arrays, so they never dangle.
const std::span<const std::string_view> kProtocolListK = kListK;
const std::span<const std::string_view> kProtocolListW = kListW;
const std::span<const std::string_view> kProtocolListX = kListX;
const std::span<const std::string_view> kProtocolListG = kListG;
const std::span<const std::string_view> kProtocolListJ = kListJ;

std::span<const DriveFamily> DriveFamilies() { return kDescriptions; }

const DriveFamily& DescriptionOf(Family family) { return RowOf(kDescriptions, family); }

// The index is the row's distance from the array's start: Family::W, the third row, gives 2. This
// matches DriveFamilies() only while DescriptionOf returns a row of kDescriptions itself.
int FamilyIndexOf(Family family) {
  return static_cast<int>(&DescriptionOf(family) - kDescriptions.data());
}

std::span<const std::string_view> PortNames() { return kPorts; }
