/*
 * Runs the calc subcommand in-process. Each case's arguments are parsed as a command line and
 * handed to RunCalc, with string streams taking standard output and error. The tests then compare
 * the status and both texts for checksums, base conversions and refused input.
 */
#include "cli/calc_command.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct CalcRun {
  int status;
  std::string out;
  std::string err;
};

// The subcommand name is put first so the arguments parse as a user would type them. A parse
// failure comes back as status 2, with the parser's error and no output.
CalcRun Calc(const std::vector<std::string>& args) {
  std::vector<std::string> full = {"calc"};
  full.insert(full.end(), args.begin(), args.end());
  const ParsedCommandLine parsed = ParseCommandLine(full);
  if (!parsed.command) return {2, "", parsed.error};
  std::ostringstream out, err;
  const int status = RunCalc(parsed.command->calc, out, err);
  return {status, out.str(), err.str()};
}

TEST(CalcCommand, ChecksumsAsTheCalculatorShowsThem) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"crc", "010300000001"}, "840A\n"},
      {{"lrc", "010300000001"}, "FB\n"},
      {{"crc", "010300000001"}, "840A\n"},
      {{"lrc", "0103000000"}, "FC\n"},  // pairs of the shorter text
      {{"crc", "02030c"}, "D0F5\n"},    // lower case is read as the field turns it: 02030C
      {{"crc", ""}, "FFFF\n"},
      {{"lrc", ""}, "00\n"},
      {{"crc", "02030"}, "40D1\n"},  // the odd last digit is left out: 0203
      {{"sum", "\\x020109\\x03"}, "CD\n"},
      {{"sum", "\\x02"}, "00\n"},
  };
  for (const auto& c : cases) {
    const CalcRun run = Calc(c.args);
    EXPECT_EQ(run.status, 0) << c.args[0] << " " << c.args[1] << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[0] << " " << c.args[1];
  }
  // An odd last digit yields the checksum of the text without it, 0203 for 02030, yet it leaves a
  // note on error.
  EXPECT_EQ(Calc({"crc", "0203"}).out, Calc({"crc", "02030"}).out);
  EXPECT_NE(Calc({"crc", "02030"}).err, "");  // says that a digit was left out
}

TEST(CalcCommand, ConversionInAllThreeBases) {
  struct Case {
    const char* value;
    const char* from;
    int status;
    const char* out;
  } cases[] = {
      {"1A", "hex", 0, "oct 32\ndec 26\nhex 1A\n"},
      {"1a", "hex", 0, "oct 32\ndec 26\nhex 1A\n"},
      {"26", "dec", 0, "oct 32\ndec 26\nhex 1A\n"},
      {"32", "oct", 0, "oct 32\ndec 26\nhex 1A\n"},
      {"FFFFFF", "hex", 0, "oct 77777777\ndec 16777215\nhex FFFFFF\n"},
      {"0", "dec", 0, "oct 0\ndec 0\nhex 0\n"},
      {"1A", "dec", 2, "oct ??????\ndec ??????\nhex ??????\n"},
      {"9", "oct", 2, "oct ??????\ndec ??????\nhex ??????\n"},
      {"1G", "hex", 2, ""},  // the field would drop the G unseen; refused instead
      {"-5", "dec", 2, ""},
  };
  for (const auto& c : cases) {
    const CalcRun run = Calc({"convert", c.value, "--from", c.from});
    EXPECT_EQ(run.status, c.status) << c.value << " " << c.from;
    EXPECT_EQ(run.out, c.out) << c.value << " " << c.from;
    EXPECT_EQ(run.err.empty(), c.status == 0) << c.value << " " << c.from;
  }
}

TEST(CalcCommand, NonHexChecksumInputIsRefused) {
  const CalcRun run = Calc({"crc", "01G3"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The refusal must quote the offending text back.
  EXPECT_NE(run.err.find("01G3"), std::string::npos);
}

}  // namespace
