/*
 * Builds list lines piece by piece. Each builder starts with the family prefix and appends fields
 * whose widths match the templates in entry_layouts. ParameterLine chooses the number format from
 * the family's Numbering and appends the D, M, m and A fields only where driveFields is set.
 */
#include "params/entry_lines.h"

#include "core/hex_text.h"
#include "params/entry_layouts.h"

namespace {

std::string Decimal(std::uint32_t value, int width) { return NumberToText(value, 10, width); }
// Never cut to the width: a number the field cannot hold (X above Pr.255) makes a line that fails
// the layout check instead of one that names another register.
std::string Hex(std::uint32_t value, int width) {
  const std::string digits = NumberToText(value, 16, 0);
  const auto wanted = static_cast<std::size_t>(width);
  // Pads on the left only: 0x5 at width 2 gives "05", 0x2A gives "2A", and 0x100 stays "100".
  return digits.size() >= wanted ? digits : std::string(wanted - digits.size(), '0') + digits;
}

std::string Prefix(Family family) { return std::string(1, LetterOf(family)) + ": "; }

}  // namespace

std::string FiveDigits(std::uint32_t value) { return Decimal(value, 5); }

std::string ParameterLine(Family family, std::uint32_t group, std::uint32_t index,
                          std::uint32_t content, const DriveFields& drive) {
  const FamilyNumbering& row = NumberingOf(family);
  std::string line = Prefix(family) + "Pr.";
  switch (row.numbering) {
    case Numbering::GroupIndex:
      // Group 4 and index 11 give "04-11 [04-0BH]".
      line += Decimal(group, 2) + "-" + Decimal(index, 2) + " [" + Hex(group, 2) + "-" +
              Hex(index, 2) + "H]";
      break;
    case Numbering::Four:
      line += Decimal(index, 4) + " [" + Hex(index, 4) + "H]";
      break;
    case Numbering::Three:
      line += Decimal(index, 3) + " [" + Hex(index, 2) + "H]";
      break;
    case Numbering::Two:
      // G's part has no bracketed address.
      line += Decimal(index, 2);
      break;
  }
  line += ", C" + FiveDigits(content);
  // drive is ignored unless the family's row sets driveFields, which only K does.
  if (row.driveFields) {
    line += ", D" + FiveDigits(drive.defaultValue) + ", M" + FiveDigits(drive.maximum) + ", m" +
            FiveDigits(drive.minimum) + ", A" + FiveDigits(drive.attribute);
  }
  return line;
}

std::string AddressLine(Family family, std::uint32_t address, std::uint32_t content) {
  // Only the low 16 bits are printed, high byte first: 0x2101 gives "21-01H".
  return Prefix(family) + "Ad." + Hex(address >> 8 & 0xFF, 2) + "-" + Hex(address & 0xFF, 2) +
         "H, C" + FiveDigits(content);
}

std::string DirectionLine(Family family, bool forward) {
  return Prefix(family) + "Dir=" + (forward ? "FWD" : "REV");
}

std::string FrequencyLine(Family family, std::uint32_t value) {
  return Prefix(family) + "Freq=C" + FiveDigits(value);
}
