// tavrel-cli params check and the diff of two files: what the file code reads and the open-time
// check says, as the command line prints it.
#include "cli/params_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "params/parameter_file.h"
#include "support/special_files.h"

namespace {

// Each test gets a fresh temporary folder, made in SetUp and removed in TearDown with everything
// in it, FIFOs included.
class ParamsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-kda-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer. A failed
    // ASSERT here stops the test before anything is written.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string file(const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    // The file is written in binary so that CR LF and control bytes reach it byte for byte. An
    // existing file of the same name is overwritten, which lets the cases reuse f.kda.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Puts "params" in front of the arguments and parses them. On a parse error it records a failure
  // and returns default options, so the test goes on.
  ParamsOptions Options(std::vector<std::string> args) {
    args.insert(args.begin(), "params");
    const ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_TRUE(parsed.command) << parsed.error;
    return parsed.command ? parsed.command->params : ParamsOptions{};
  }

  std::string folder;
};

TEST_F(ParamsFiles, CheckNamesTheFirstLineThatFails) {
  const struct {
    const char* name;
    std::string text;
    // 0 when every line passes, 1 when a line fails the check; a file that cannot be read gives 2,
    // as tested below.
    int status;
    std::string out;      // after the path
    std::string named{};  // the repeated entries named after it, each line after the path
  } cases[] = {
      {"passes", "W: Pr.10-11 [0A-0BH], C00001\r\nx: Ad.2A-0BH, C00002\r\n", 0,
       ": 2 lines pass the check\n"},
      {"LF alone", "K: Dir=FWD\nK: Freq=C06000", 0, ": 2 lines pass the check\n"},
      {"an entry twice passes and is named",
       "G: Pr.01, C00001\r\nK: Dir=FWD\r\nG: Pr.01, C00002\r\nK: Dir=REV\r\n", 0,
       ": 4 lines pass the check\n",
       ": G: Pr.01 is on lines 1 and 3\n: K: Dir is on lines 2 and 4\n"},
      {"hex letters past F", "W: Pr.10-11 [ZZ-ZZH], C00042\r\n", 1,
       ":1: Incorrect file format! \"W: Pr.10-11 [ZZ-ZZH], C00042\"\n"},
      {"a trailing blank", "K: Dir=FWD\r\nK: Dir=FWD \r\n", 1,
       ":2: Incorrect file format! \"K: Dir=FWD \"\n"},
      {"a control character shown escaped", "K: Dir=FWD\r\nK: Dir=\x01WD\r\n", 1,
       ":2: Incorrect file format! \"K: Dir=\\x01WD\"\n"},
      {"a bracket of another parameter",
       "W: Pr.00-01 [00-01H], C00001\r\nW: Pr.10-11 [00-01H], C00042\r\n", 1,
       ":2: Incorrect file format! \"W: Pr.10-11 [00-01H], C00042\": Pr.10-11 is at [0A-0BH], not "
       "[00-01H]\n"},
      {"empty", "", 1, ": Incorrect file format! (the file is empty)\n"},
  };
  for (const auto& c : cases) {
    const std::string path = file("f.kda", c.text);
    std::ostringstream out, err;
    // Every case writes nothing to standard error, failing files included: a format fault is this
    // command's result, not an error of the run.
    EXPECT_EQ(RunParamsCheck(Options({"check", path}), out, err), c.status) << c.name;
    std::string expected = path + c.out;
    // Each line of named gets the path in front of it; for example, the "entry twice" case adds
    // two lines, path + ": G: Pr.01 ..." and then path + ": K: Dir ...". Each piece must end in
    // '\n': otherwise find returns npos, npos + 1 wraps to 0, and the loop never ends.
    for (std::size_t at = 0; at < c.named.size();) {
      const std::size_t end = c.named.find('\n', at) + 1;
      expected += path + c.named.substr(at, end - at);
      at = end;
    }
    EXPECT_EQ(out.str(), expected) << c.name;
    EXPECT_EQ(err.str(), "") << c.name;
  }

  // A file above the limit is not read at all: it cannot be read, 2 as its help says.
  const std::string large = file("large.kda", std::string(kParameterFileLimit + 1, 'K'));
  std::ostringstream largeOut, largeErr;
  // A file over the limit gives status 2 and is reported on standard error with the "tavrel-cli: "
  // prefix, while standard output stays empty.
  EXPECT_EQ(RunParamsCheck(Options({"check", large}), largeOut, largeErr), 2);
  EXPECT_EQ(largeOut.str(), "");
  EXPECT_EQ(largeErr.str(),
            "tavrel-cli: " + large + ": Incorrect file format! (larger than 1 MiB)\n");

  std::ostringstream out, err;
  // With --lang zh the message is Chinese, while the system's reason after the path stays as the
  // library words it.
  EXPECT_EQ(RunParamsCheck(Options({"check", folder + "/none.kda", "--lang", "zh"}), out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "tavrel-cli: 開檔失敗! " + folder + "/none.kda: No such file or directory\n");
}

TEST_F(ParamsFiles, DiffOfTwoFilesPrintsOneLinePerDifference) {
  const std::string a = file("a.kda",
                             "K: Pr.01-00 [01-00H], C06000, D06000, M40000, m05000, A00001\r\n"
                             "K: Pr.01-01 [01-01H], C00010, D06000, M09999, m00000, A00000\r\n");
  const std::string b = file("b.kda",
                             "K: Pr.01-00 [01-00H], C05000, D06000, M40000, m05000, A00001\r\n"
                             "K: Dir=REV\r\n");
  std::ostringstream out, err;
  // Status 1 means the files differ. Values are shown scaled by each line's A field: C06000 with
  // A00001 gives 60.00, while C00010 with A00000 gives 10. An entry present in only one file is
  // reported as "only in" that file.
  EXPECT_EQ(RunParamsFileDiff(Options({"diff", a, b}), out, err), 1);
  EXPECT_EQ(out.str(), "K: Pr.01-00  " + a + ": 60.00  " + b + ": 50.00\n" +
                           "K: Pr.01-01  only in " + a + ": 10\n" + "K: Dir  only in " + b +
                           ": REV\n");
  std::ostringstream json;
  EXPECT_EQ(RunParamsFileDiff(Options({"diff", a, b, "--format", "json"}), json, err), 1);
  // In the JSON form, "file" holds the first file's value and "other" the second's; missing and
  // error are null for a value that differs.
  EXPECT_EQ(
      json.str().substr(0, json.str().find('\n')),
      R"({"entry":"K: Pr.01-00","file":"60.00","other":"50.00","missing":null,"error":null})");
  EXPECT_EQ(err.str(), "");

  std::ostringstream same, failing;
  // A file compared with itself gives status 0 and prints nothing.
  EXPECT_EQ(RunParamsFileDiff(Options({"diff", a, a}), same, err), 0);
  EXPECT_EQ(same.str(), "");
  const std::string bad = file("bad.kda", "K: Dir=FWD\r\nk: Dir=FWD\r\n");
  // As params check says of it; 2 is for a file that cannot be read.
  EXPECT_EQ(RunParamsFileDiff(Options({"diff", a, bad}), same, failing), 1);
  EXPECT_EQ(failing.str(), "tavrel-cli: " + bad + ":2: Incorrect file format! \"k: Dir=FWD\"\n");
}

TEST_F(ParamsFiles, CheckAndDiffReadOnlyRegularFiles) {
  const std::string fifo = folder + "/fifo.kda";
  ASSERT_TRUE(MakeFifo(fifo));
  const std::string good = file("good.kda", "K: Dir=FWD\r\n");
  const std::string reason = ": is a FIFO, not a regular file\n";
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"check a FIFO", {"check", fifo}, "tavrel-cli: Open file failure! " + fifo + reason},
      {"check a folder",
       {"check", folder},
       "tavrel-cli: Open file failure! " + folder + ": is a folder, not a regular file\n"},
      {"diff with a FIFO first",
       {"diff", fifo, good},
       "tavrel-cli: Open file failure! " + fifo + reason},
      {"diff with a FIFO second",
       {"diff", good, fifo},
       "tavrel-cli: Open file failure! " + fifo + reason},
      {"in Chinese",
       {"check", fifo, "--lang", "zh"},
       "tavrel-cli: 開檔失敗! " + fifo + ": 是具名管道，不是一般檔案\n"},
  };
  for (const auto& c : cases) {
    const ParamsOptions options = Options(c.args);
    std::ostringstream out, err;
    int status = -1;
    // Fails with "the read waited" instead of hanging if a command blocks on the FIFO, which
    // opening it for reading would do while no writer is present.
    EXPECT_TRUE(FinishesWithoutWaiting(
        [&] {
          // Only check and diff appear in these cases, so every action other than Check goes to
          // RunParamsFileDiff.
          status = options.action == ParamsOptions::Action::Check
                       ? RunParamsCheck(options, out, err)
                       : RunParamsFileDiff(options, out, err);
        },
        {fifo}))
        << c.name << ": the read waited";
    // A path that is not a regular file gives 2, like a file that cannot be opened, and nothing is
    // printed on standard output.
    EXPECT_EQ(status, 2) << c.name;
    EXPECT_EQ(out.str(), "") << c.name;
    EXPECT_EQ(err.str(), c.err) << c.name;
  }
}

}  // namespace
