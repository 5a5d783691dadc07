/*
 * Reads the arguments of the calc command into CalcOptions. The first positional word picks the
 * kind and exactly one value must follow it. The sum message is unescaped here and must start with
 * STX, so RunCalc can use it unchecked. Only convert takes `--from`, and for convert it is
 * required.
 */
#include "cli/cli_help.h"
#include "cli/command_arguments.h"
#include "cli/command_parsers.h"
#include "cli/escaped_text.h"

// tavrel-cli calc: the calculator's checksums and conversion.

ParsedCommandLine ParseCalc(const std::vector<std::string>& args) {
  std::string error;
  const auto a = SplitArguments(args, 1, {"--from"}, error);
  if (!a) return UsageError(error);
  // Help is honoured only once splitting succeeded, so a malformed argument list reports its error
  // instead.
  if (a->help) return Help(kCalcHelp);
  if (a->positional.empty()) return UsageError("calc needs crc, lrc, sum or convert");
  CliCommand command;
  command.kind = CliCommand::Kind::Calc;
  CalcOptions& c = command.calc;
  const std::string& what = a->positional.front();
  if (what == "crc") {
    c.kind = CalcOptions::Kind::Crc;
  } else if (what == "lrc") {
    c.kind = CalcOptions::Kind::Lrc;
  } else if (what == "sum") {
    c.kind = CalcOptions::Kind::Sum;
  } else if (what == "convert") {
    c.kind = CalcOptions::Kind::Convert;
  } else {
    return UsageError("calc knows crc, lrc, sum and convert, not " + what);
  }
  // With fewer than two, the value is missing; with more, the first extra one is named.
  if (a->positional.size() != 2) {
    return UsageError(a->positional.size() < 2 ? "calc " + what + " needs one value"
                                               : "unexpected argument " + a->positional[2]);
  }
  c.text = a->positional[1];
  const bool from = a->option("--from") != nullptr;
  // Checksum kinds end here. Only sum rewrites `c.text`; crc and lrc keep the text as typed for
  // RunChecksum to check.
  if (c.kind != CalcOptions::Kind::Convert) {
    if (from) return UsageError("--from is for calc convert");
    if (c.kind == CalcOptions::Kind::Sum) {
      const std::optional<std::string> text = UnescapeText(c.text);
      if (!text) {
        return UsageError("unknown escape in the message (use \\x02, \\x03, \\r, \\n, \\\\)");
      }
      if (text->empty() || text->front() != '\x02') {
        return UsageError("the message starts with STX, written \\x02 ('\\x020109\\x03')");
      }
      c.text = *text;
    }
    return {command, {}};
  }
  if (!from) return UsageError("calc convert needs --from oct, dec or hex");
  if (!ReadWordOption(*a, "--from",
                      {{"oct", NumberBase::Octonary},
                       {"dec", NumberBase::Decimal},
                       {"hex", NumberBase::Hexadecimal}},
                      c.from, error)) {
    return UsageError(error);
  }
  return {command, {}};
}
