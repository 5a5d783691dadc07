/*
 * Runs the calculator subcommands on a value already read from the command line. Checksums and
 * conversion re-check their text with the calculator's own rules, so anything the window's field
 * would change or drop is refused with status 2. The sum checksum is printed as is, since the
 * parser has already unescaped it and checked its leading STX. Output goes to `out` and messages
 * to `err`.
 */
#include "cli/calc_command.h"

#include <algorithm>

#include "comm/checksums.h"
#include "core/hex_text.h"

namespace {

// Only ASCII a-z move, by 32 (so 'a', 97, becomes 'A', 65); every other byte is left alone
// whatever the locale.
std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return text;
}

// An enum value outside the three named cases also leaves the switch and gets "decimal".
const char* BaseName(NumberBase base) {
  switch (base) {
    case NumberBase::Octonary:
      return "octal";
    case NumberBase::Hexadecimal:
      return "hexadecimal";
    case NumberBase::Decimal:
      break;
  }
  return "decimal";
}

int RunChecksum(const CalcOptions& options, std::ostream& out, std::ostream& err) {
  // The calculator's field takes letters and digits, turned to upper case; letters beyond F would
  // give meaningless bytes, so they are refused here.
  const std::string text = UpperCase(options.text);
  if (!std::all_of(text.begin(), text.end(), IsUpperHexDigit)) {
    err << "tavrel-cli: " << options.text << " is not hex digits\n";
    return 2;
  }
  // A warning only: the checksum is still computed and the status stays 0.
  if (text.size() % 2 != 0) err << "tavrel-cli: the odd last digit is not used\n";
  const ChecksumTexts sums = CalculateChecksums(text);
  out << (options.kind == CalcOptions::Kind::Crc ? sums.crc : sums.lrc) << "\n";
  return 0;
}

int RunConvert(const CalcOptions& options, std::ostream& out, std::ostream& err) {
  // The input field keeps only 0-9 and A-F; a character it would drop silently is refused here.
  const std::string filtered = FilterTransferInput(options.text);
  // Accepted only when filtering leaves the upper-cased input unchanged; "1G" filters to "1",
  // differs, and is refused. Empty input is refused too.
  if (filtered != UpperCase(options.text) || filtered.empty()) {
    err << "tavrel-cli: " << options.text << " is not a number\n";
    return 2;
  }
  const ConvertedTexts texts = ConvertNumber(filtered, options.from);
  // The three lines are printed before the failure check, so a failed conversion still shows the
  // calculator's marks.
  out << "oct " << texts.octonary << "\n"
      << "dec " << texts.decimal << "\n"
      << "hex " << texts.hexadecimal << "\n";
  if (texts.decimal == "??????") {
    err << "tavrel-cli: " << options.text << " is not a " << BaseName(options.from)
        << " number (or too large)\n";
    return 2;
  }
  return 0;
}

}  // namespace

int RunCalc(const CalcOptions& options, std::ostream& out, std::ostream& err) {
  switch (options.kind) {
    case CalcOptions::Kind::Crc:
    case CalcOptions::Kind::Lrc:
      return RunChecksum(options, out, err);
    case CalcOptions::Kind::Sum:
      out << SumChecksum(options.text) << "\n";
      return 0;
    case CalcOptions::Kind::Convert:
      return RunConvert(options, out, err);
  }
  // Reached only for a kind outside the enum's named values.
  return 2;
}
