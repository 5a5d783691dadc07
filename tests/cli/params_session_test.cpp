// tavrel-cli params load, write and diff against the simulated drive in virtual time: the
// session's port hands each request to the drive and the answer arrives before the next tick.
#include "cli/params_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/tick.h"
#include "params/parameter_file.h"
#include "sim/drive.h"
#include "support/fake_serial_port.h"
#include "support/special_files.h"

namespace {

const std::string kK = "K-Type,COM1,9600,7,N,2 ASCII";

CliCommand Parse(const std::vector<std::string>& args) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  EXPECT_TRUE(parsed.command) << parsed.error;
  return parsed.command.value_or(CliCommand{});
}

Drive MakeDrive(Family family) {
  DriveConfig config;
  config.family = family;
  ApplyFamilyDefaults(config);
  return Drive(config);
}

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tavrel-params-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream(path, std::ios::binary) << ParameterFileText(lines);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct ParamsRun {
  int status = -1;
  std::string out, err;
  int requests = 0;
};

// Each run keeps its own write journal unless it names one.
std::string FreshJournal() {
  static TempFolder folder;
  static int runs = 0;
  return folder.file("journal-" + std::to_string(++runs));
}

// Runs a params command against `drive`. The drive answers the first `answers` requests (all
// when negative) and is silent afterwards; each of `interruptsAt` presses Ctrl-C once before
// that request. With `killAfter` the run ends as a killed process does once that many requests
// reached the drive, before the program took the last answer: no end, no summary, nothing given
// back.
ParamsRun RunParams(const std::vector<std::string>& args, Drive& drive, int answers = -1,
                    std::vector<int> interruptsAt = {}, const std::string& journal = "",
                    int killAfter = -1) {
  CliCommand command = Parse(args);
  command.params.journalPath = journal.empty() ? FreshJournal() : journal;
  FakeSerialPort port;
  std::ostringstream out, err;
  ParamsRun run;
  {
    ParamsSession session(command.params, port, out, err);
    std::size_t delivered = 0;
    std::size_t pressed = 0;
    // The tick pacing gets a tick every 100 ms, fast exchange the time every millisecond.
    const int stepMs = session.fast() ? 1 : kTickIntervalMs;
    for (int step = 1; !session.finished() && step < 10000000 / stepMs; ++step) {
      if (killAfter >= 0 && run.requests >= killAfter) {
        run.status = -9;
        break;
      }
      for (; pressed < interruptsAt.size() && interruptsAt[pressed] == run.requests; ++pressed) {
        session.interrupt();
      }
      session.fast() ? session.advance(step) : session.tick();
      for (; delivered < port.written.size(); ++delivered, ++run.requests) {
        if (answers >= 0 && run.requests >= answers) continue;
        for (const Reply& reply : drive.receive(port.written[delivered], step * stepMs)) {
          port.arrive(reply.bytes);
        }
      }
    }
    if (run.status == -9) return run;
    EXPECT_TRUE(session.finished());
    run.status = session.exitStatus();
  }
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(ParamsSession, LoadWritesWhatWasReadAndSaysHowMuch) {
  TempFolder folder;
  const std::string file = folder.file("k.kda");
  Drive drive = MakeDrive(Family::K);
  drive.parameters()[0x0701].value = 1234;
  drive.parameters()[0x0701].attribute = 1;  // hundredths

  const ParamsRun full = RunParams({"params", "load", "--setting", kK, "--groups", "7",
                                    "--dir-freq", "--addresses", "2101:2", "--out", file},
                                   drive);
  EXPECT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(full.out, "");
  const std::vector<std::string> lines = SplitParameterFileText(ReadAll(file));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "K: Pr.07-00 [07-00H], C00000, D00085, M09999, m00000, A00000",
                       "K: Pr.07-01 [07-01H], C01234, D00050, M09999, m00000, A00001",
                       "K: Pr.07-02 [07-02H], C00002, D00003, M09999, m00000, A00000",
                       "K: Pr.07-03 [07-03H], C00003, D00000, M09999, m00000, A00000", "K: Dir=FWD",
                       "K: Freq=C06000", "K: Ad.21-01H, C04096", "K: Ad.21-02H, C06000"}));
  EXPECT_EQ(ReadAll(file), ParameterFileText(lines));  // CR LF after every line
  const std::vector<std::string> err = Lines(full.err);
  EXPECT_EQ(err.front(), "tavrel-cli: Loading Pr.7-00....Succeed");
  EXPECT_EQ(err[err.size() - 2], "tavrel-cli: 8 of 8 lines read");
  EXPECT_EQ(err.back(), "tavrel-cli: written to " + file);

  // Family J up to --max-pr, the progress in Chinese.
  Drive j = MakeDrive(Family::J);
  const ParamsRun chinese =
      RunParams({"params", "load", "--setting", "J-Type,COM1,9600,7,N,2 ASCII", "--max-pr", "2",
                 "--lang", "zh", "--out", file},
                j);
  EXPECT_EQ(chinese.status, 0) << chinese.err;
  EXPECT_EQ(SplitParameterFileText(ReadAll(file)).size(), 3u);
  EXPECT_EQ(Lines(chinese.err).front(), "tavrel-cli: 載入 Pr.0......成功");
}

TEST(ParamsSession, AnIncompleteLoadNeverReplacesAFileThatIsThere) {
  enum class Written { ToTheFile, Beside, Nothing };
  const struct {
    const char* name;
    bool backupThere;  // k.kda holds a complete backup before the load
    int answers;       // the drive answers these requests, then is silent
    int interruptAt;   // Ctrl-C before this request
    int status;
    std::size_t linesInKda;      // 0: k.kda is not there
    std::size_t linesInPartial;  // 0: k.partial.kda is not there
    Written summary;             // what the last line says
  } cases[] = {
      {"complete, over a backup", true, -1, -1, 0, 4, 0, Written::ToTheFile},
      {"time-out, no file before", false, 2, -1, 1, 2, 0, Written::ToTheFile},
      {"time-out, over a backup", true, 2, -1, 1, 4, 2, Written::Beside},
      {"Ctrl-C, no file before", false, -1, 1, 1, 1, 0, Written::ToTheFile},
      {"Ctrl-C, over a backup", true, -1, 1, 1, 4, 1, Written::Beside},
      {"nothing read, over a backup", true, 0, -1, 1, 4, 0, Written::Nothing},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string file = folder.file("k.kda");
    const std::string partial = folder.file("k.partial.kda");
    const std::vector<std::string> args = {"params", "load",      "--setting", kK,      "--groups",
                                           "7",      "--timeout", "0.2",       "--out", file};
    Drive drive = MakeDrive(Family::K);
    drive.parameters()[0x0700].value = 85;
    if (c.backupThere) {
      ASSERT_EQ(RunParams(args, drive).status, 0) << c.name;
    }
    const std::string backup = c.backupThere ? ReadAll(file) : "";
    drive.parameters()[0x0700].value = 86;  // changed since the backup

    const ParamsRun run = RunParams(args, drive, c.answers, {c.interruptAt});
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
    const std::vector<std::string> inFile = SplitParameterFileText(ReadAll(file));
    const std::vector<std::string> inPartial = SplitParameterFileText(ReadAll(partial));
    EXPECT_EQ(inFile.size(), c.linesInKda) << c.name;
    EXPECT_EQ(inPartial.size(), c.linesInPartial) << c.name;
    if (c.backupThere && c.status != 0) {
      EXPECT_EQ(ReadAll(file), backup) << c.name << ": the backup is kept byte for byte";
    }
    // What this load read, in whichever file it went to.
    const std::vector<std::string>& written = inPartial.empty() ? inFile : inPartial;
    if (c.answers != 0) {
      EXPECT_TRUE(IsParameterFile(written)) << c.name;
      EXPECT_EQ(written.front().substr(0, 28), "K: Pr.07-00 [07-00H], C00086") << c.name;
    }
    const std::string summary = c.summary == Written::ToTheFile ? "written to " + file
                                : c.summary == Written::Beside
                                    ? "written to " + partial + "; " + file +
                                          " is kept as it was, since the load is incomplete"
                                    : "nothing was read; " + file + " is not written";
    EXPECT_EQ(Lines(run.err).back(), "tavrel-cli: " + summary) << c.name;
  }
}

TEST(ParamsSession, ATimeOutHalfWayLeavesAValidFileOfWhatWasRead) {
  TempFolder folder;
  const std::string file = folder.file("k.kda");
  Drive drive = MakeDrive(Family::K);
  const std::vector<std::string> args = {"params", "load",      "--setting", kK,      "--groups",
                                         "7",      "--timeout", "0.2",       "--out", file};

  const ParamsRun half = RunParams(args, drive, 2);
  EXPECT_EQ(half.status, 1);
  const std::vector<std::string> lines = SplitParameterFileText(ReadAll(file));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(IsParameterFile(lines));
  EXPECT_EQ(lines[1].substr(0, 11), "K: Pr.07-01");
  const std::vector<std::string> err = Lines(half.err);
  EXPECT_EQ(err[2], "tavrel-cli: Loading Pr.7-02....Time out error!! No response from AC Driver!!");
  // The memo's end line after the load's lines: what was placed, in the load's time.
  EXPECT_EQ(err[4], "tavrel-cli: 2 parameters loaded in 3.5 s");
  EXPECT_EQ(err[5], "tavrel-cli: 2 of 4 lines read");

  // Ctrl-C: STOP after the answer in flight; what was read is kept.
  std::filesystem::remove(file);
  const ParamsRun interrupted = RunParams(args, drive, -1, {1});
  EXPECT_EQ(interrupted.status, 1);
  EXPECT_EQ(SplitParameterFileText(ReadAll(file)).size(), 1u);
  EXPECT_NE(interrupted.err.find("1 of 4 lines read (interrupted)"), std::string::npos)
      << interrupted.err;
}

TEST(ParamsSession, AFileThatCannotBeWrittenIsKnownBeforeTheLoad) {
  TempFolder folder;
  ASSERT_TRUE(MakeFifo(folder.file("fifo.kda")));
  WriteLines(folder.file("ro.kda"), {"K: Dir=REV"});
  ::chmod(folder.file("ro.kda").c_str(), 0444);
  const struct {
    const char* name;
    std::string out;
    std::string reason;
  } cases[] = {
      {"a missing folder", folder.file("no-such-folder/k.kda"), "No such file or directory"},
      {"a device", "/dev/null", "is a device, not a regular file"},
      {"a FIFO", folder.file("fifo.kda"), "is a FIFO, not a regular file"},
      {"a read-only file", folder.file("ro.kda"), "read-only"},
  };
  for (const auto& c : cases) {
    Drive drive = MakeDrive(Family::K);
    const ParamsRun run = RunParams({"params", "load", "--setting", kK, "--out", c.out}, drive);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.requests, 0) << c.name;
    EXPECT_EQ(run.err, "tavrel-cli: Save to file failure! " + c.out + ": " + c.reason + "\n")
        << c.name;
  }
  EXPECT_EQ(TypeAt("/dev/null"), S_IFCHR);
  EXPECT_EQ(TypeAt(folder.file("fifo.kda")), S_IFIFO);
  EXPECT_EQ(ReadAll(folder.file("ro.kda")), "K: Dir=REV\r\n");

  Drive drive = MakeDrive(Family::K);
  const ParamsRun chinese = RunParams(
      {"params", "load", "--setting", kK, "--out", folder.file("fifo.kda"), "--lang", "zh"}, drive);
  EXPECT_EQ(chinese.err,
            "tavrel-cli: 存檔失敗! " + folder.file("fifo.kda") + ": 是具名管道，不是一般檔案\n");
}

// Beside a backup an incomplete load goes to NAME.partial.kda: what is there is checked before
// the load as the file itself is, and a link there is never followed.
TEST(ParamsSession, ThePartialFileBesideABackupIsCheckedBeforeTheLoad) {
  TempFolder folder;
  const std::string file = folder.file("k.kda");
  const std::string partial = folder.file("k.partial.kda");
  const std::string elsewhere = folder.file("private.txt");
  const struct {
    const char* name;
    bool link;  // a link to a file the user never named; else a folder
    std::string reason;
  } rows[] = {
      {"a link to another file", true,
       "is a link; an incomplete load is not written through a link"},
      {"a folder", false, "is a folder, not a regular file"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(partial);
    WriteLines(file, {"K: Dir=REV"});
    WriteLines(elsewhere, {"secret"});
    if (row.link) {
      std::filesystem::create_symlink(elsewhere, partial);
    } else {
      std::filesystem::create_directory(partial);
    }
    Drive drive = MakeDrive(Family::K);
    const ParamsRun run =
        RunParams({"params", "load", "--setting", kK, "--groups", "7", "--out", file}, drive, 2);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.requests, 0);
    EXPECT_EQ(run.err, "tavrel-cli: Save to file failure! " + partial + ": " + row.reason + "\n");
    EXPECT_EQ(ReadAll(elsewhere), "secret\r\n");
    EXPECT_EQ(ReadAll(file), "K: Dir=REV\r\n");
  }
}

TEST(ParamsSession, WriteAndDiffRefuseAFileThatIsNoRegularFile) {
  TempFolder folder;
  const std::string fifo = folder.file("fifo.kda");
  ASSERT_TRUE(MakeFifo(fifo));
  for (const char* action : {"write", "diff"}) {
    Drive drive = MakeDrive(Family::K);
    ParamsRun run;
    EXPECT_TRUE(FinishesWithoutWaiting(
        [&] {
          run = RunParams({"params", action, fifo, "--setting", kK}, drive);
        },
        {fifo}))
        << action << ": the read waited";
    EXPECT_EQ(run.status, 2) << action;
    EXPECT_EQ(run.requests, 0) << action;
    EXPECT_EQ(run.err,
              "tavrel-cli: Open file failure! " + fifo + ": is a FIFO, not a regular file\n")
        << action;
  }
}

TEST(ParamsSession, WritePrintsTheMemoLinesAndWritesOnlyTheFamilysLines) {
  TempFolder folder;
  const std::string file = folder.file("k.kda");
  WriteLines(file, {"K: Pr.00-00 [00-00H], C00011, D00004, M65535, m00000, A00008",
                    "K: Pr.04-04 [04-04H], C00003, D00001, M09999, m00000, A00000",
                    "W: Pr.01-00 [01-00H], C05000",
                    "K: Pr.07-02 [07-02H], C00042, D00003, "
                    "M09999, m00000, A00000",
                    "K: Freq=C01234"});
  Drive drive = MakeDrive(Family::K);
  const ParamsRun run = RunParams({"params", "write", file, "--setting", kK}, drive);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out),
            (std::vector<std::string>{"Pr. 00-00 Read-only, not write to AC Driver",
                                      "Write data 00000 to Pr.04-04......Succeed",
                                      "Write data 00042 to Pr.07-02......Succeed",
                                      "writting Freq=C01234......Succeed",
                                      "Handle the parameters which with restrict in "
                                      "writing---------------------",
                                      "Write data 00003 to Pr.04-04......Succeed"}));
  EXPECT_EQ(drive.parameters()[0x0702].value, 42);
  EXPECT_EQ(drive.parameters()[0x0404].value, 3);
  EXPECT_EQ(run.err,
            "tavrel-cli: 1 line of other families left out\n"
            "tavrel-cli: Write 4 parameters to K-Type, COM1, slave address 1?\n"
            "tavrel-cli: 3 parameters written in 1.3 s\n"
            "tavrel-cli: 4 lines of family K, 4 requests, 0 failed\n");

  // A drive that refuses a value: the write goes on and ends with status 1.
  drive.parameters()[0x0702].maximum = 10;
  const ParamsRun refused = RunParams({"params", "write", file, "--setting", kK}, drive);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(
      refused.out.find("Write data 00042 to Pr.07-02......Communicaton Error!!! Error Code=3"),
      std::string::npos)
      << refused.out;

  // Nothing of the family, or a file that fails the check: nothing is sent.
  const ParamsRun other =
      RunParams({"params", "write", file, "--setting", "J-Type,COM1,9600,7,N,2 ASCII"}, drive);
  EXPECT_EQ(other.status, 2);
  EXPECT_EQ(other.requests, 0);
  EXPECT_EQ(other.err,
            "tavrel-cli: " + file + " holds no line of family J, the family of the setting\n");
  WriteLines(file, {"K: Dir=FWD", "K: Dir=fwd"});
  const ParamsRun bad = RunParams({"params", "write", file, "--setting", kK}, drive);
  EXPECT_EQ(bad.status, 1);  // as params check and diff say of it
  EXPECT_EQ(bad.requests, 0);
  EXPECT_EQ(bad.err, "tavrel-cli: " + file + ":2: Incorrect file format! \"K: Dir=fwd\"\n");
}

// Ctrl-C in a write's first pass stops it, and the parameters already given a temporary value
// still get their own; a second Ctrl-C ends at once and names those left at a temporary value.
TEST(ParamsSession, CtrlCInAWriteNeverLeavesTemporaryValuesUnsaid) {
  TempFolder folder;
  const std::string file = folder.file("k.kda");
  WriteLines(file, {"K: Pr.04-04 [04-04H], C00003, D00001, M09999, m00000, A00000",
                    "K: Pr.01-01 [01-01H], C00005, D06000, M40000, m00000, A00000",
                    "K: Pr.07-02 [07-02H], C00042, D00003, M09999, m00000, A00000",
                    "K: Pr.07-03 [07-03H], C00043, D00003, M09999, m00000, A00000"});
  struct Case {
    const char* name;
    std::vector<int> interruptsAt;
    std::vector<std::string> out;
    std::uint16_t pr0404;  // what the drive holds afterwards
  };
  const Case cases[] = {
      {"one Ctrl-C: Pr.04-04 gets its own value again",
       {1},
       {"Write data 00000 to Pr.04-04......Succeed",
        "Stopped: the parameters written with a temporary value get their own value again",
        "Handle the parameters which with restrict in writing---------------------",
        "Write data 00003 to Pr.04-04......Succeed"},
       3},
      {"two Ctrl-Cs: it stays at 0 and is named",
       {1, 1},
       {"Write data 00000 to Pr.04-04......", "Left at a temporary value: Pr.04-04"},
       0},
      {"two Ctrl-Cs after Pr.01-01: only Pr.04-04 is named, Pr.01-01 kept its own value",
       {2, 2},
       {"Write data 00000 to Pr.04-04......Succeed", "Write data 00005 to Pr.01-01......",
        "Left at a temporary value: Pr.04-04"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drive drive = MakeDrive(Family::K);
    drive.parameters()[0x0404].value = 1;
    const ParamsRun run =
        RunParams({"params", "write", file, "--setting", kK}, drive, -1, c.interruptsAt);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.out), c.out);
    EXPECT_EQ(drive.parameters()[0x0404].value, c.pr0404);
    EXPECT_NE(drive.parameters()[0x0702].value, 42);  // the first pass ended before it
    EXPECT_NE(run.err.find("(interrupted)"), std::string::npos) << run.err;
  }
}

// A write killed anywhere leaves in its journal exactly the parameters the drive may hold at a
// temporary value, and params recover writes their own values back and clears them.
TEST(ParamsSession, RecoveryWritesBackWhatAKilledWriteLeftAtATemporaryValue) {
  TempFolder folder;
  const std::string file = folder.file("k.kda");
  WriteLines(file, {"K: Pr.04-04 [04-04H], C00003, D00001, M09999, m00000, A00000",
                    "K: Pr.04-05 [04-05H], C00004, D00001, M09999, m00000, A00000",
                    "K: Pr.07-02 [07-02H], C00042, D00003, M09999, m00000, A00000"});
  // The write sends 04-04 at 0, 04-05 at 0, 07-02, then 04-05 and 04-04 their own values.
  const std::vector<std::string> both = {"Write data 00003 to Pr.04-04......Succeed",
                                         "Write data 00004 to Pr.04-05......Succeed"};
  const struct {
    const char* name;
    int killAfter;                       // requests the drive took before the kill; -1 none
    std::vector<std::string> recovered;  // recover's lines on standard output
    std::uint16_t pr0404, pr0405;        // what the drive holds after the recovery
  } rows[] = {
      {"before the first temporary value", 0, {}, 1, 2},
      {"between the temporary values", 1, {both[0]}, 3, 2},
      {"after the first pass", 3, both, 3, 4},
      {"an own value taken, its answer not yet read", 4, both, 3, 4},
      {"after the last own value", -1, {}, 3, 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string journal = folder.file(std::string("journal-") + row.name);
    Drive drive = MakeDrive(Family::K);
    drive.parameters()[0x0404].value = 1;
    drive.parameters()[0x0405].value = 2;
    const ParamsRun killed = RunParams({"params", "write", file, "--setting", kK}, drive, -1, {},
                                       journal, row.killAfter);
    EXPECT_EQ(killed.status, row.killAfter < 0 ? 0 : -9);

    const ParamsRun recovery =
        RunParams({"params", "recover", "--setting", kK}, drive, -1, {}, journal);
    EXPECT_EQ(recovery.status, 0) << recovery.err;
    EXPECT_EQ(Lines(recovery.out), row.recovered) << recovery.err;
    EXPECT_EQ(drive.parameters()[0x0404].value, row.pr0404);
    EXPECT_EQ(drive.parameters()[0x0405].value, row.pr0405);
    if (!row.recovered.empty()) {
      EXPECT_NE(recovery.err.find(" left at a temporary value on "), std::string::npos)
          << recovery.err;
    }
    // Nothing is left: a second recovery has nothing to write.
    const ParamsRun again =
        RunParams({"params", "recover", "--setting", kK}, drive, -1, {}, journal);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.requests, 0);
    EXPECT_EQ(again.err, "tavrel-cli: nothing of this drive was left at a temporary value\n");
  }

  // Another drive's entries are not this one's: another address, another port.
  const std::string journal = folder.file("journal-other");
  Drive drive = MakeDrive(Family::K);
  RunParams({"params", "write", file, "--setting", kK}, drive, -1, {}, journal, 1);
  Drive other = MakeDrive(Family::K);
  const ParamsRun elsewhere =
      RunParams({"params", "recover", "--setting", kK, "--address", "2"}, other, -1, {}, journal);
  EXPECT_EQ(elsewhere.requests, 0);
  // A load of that drive says what was left and how to write it back.
  const ParamsRun load =
      RunParams({"params", "load", "--setting", kK, "--groups", "7", "--out", folder.file("l.kda")},
                drive, -1, {}, journal);
  EXPECT_NE(load.err.find("1 parameter of this drive was left at a temporary value on "),
            std::string::npos)
      << load.err;
  EXPECT_NE(load.err.find("(Pr.04-04); tavrel-cli params recover writes them back"),
            std::string::npos)
      << load.err;
}

// A journal that cannot be written stops the write before anything goes out.
TEST(ParamsSession, AWriteWhoseJournalCannotBeWrittenSendsNothing) {
  TempFolder folder;
  const std::string file = folder.file("k.kda");
  WriteLines(file, {"K: Pr.04-04 [04-04H], C00003, D00001, M09999, m00000, A00000"});
  WriteLines(folder.file("plain"), {"not a folder"});
  Drive drive = MakeDrive(Family::K);
  const ParamsRun run = RunParams({"params", "write", file, "--setting", kK}, drive, -1, {},
                                  folder.file("plain/journal"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.requests, 0);
  EXPECT_NE(
      run.err.find("The write journal " + folder.file("plain/journal") + " cannot be written"),
      std::string::npos)
      << run.err;
}

TEST(ParamsSession, DiffAgainstTheDriveReadsEveryLineBackAndNamesWhatDiffers) {
  TempFolder folder;
  const std::string file = folder.file("k.kda");
  Drive drive = MakeDrive(Family::K);
  drive.parameters()[0x0701].attribute = 1;
  ASSERT_EQ(
      RunParams({"params", "load", "--setting", kK, "--groups", "7", "--dir-freq", "--out", file},
                drive)
          .status,
      0);
  const std::vector<std::string> diff = {"params", "diff", file, "--setting", kK};
  const ParamsRun same = RunParams(diff, drive);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");
  const std::vector<std::string> err = Lines(same.err);
  EXPECT_EQ(err[err.size() - 2], "tavrel-cli: 6 parameters updated in 1.2 s");
  EXPECT_EQ(err.back(), "tavrel-cli: 6 lines compared, 0 differences, 0 not read");

  drive.parameters()[0x0701].value = 4321;
  const ParamsRun changed = RunParams(diff, drive);
  EXPECT_EQ(changed.status, 1);
  EXPECT_EQ(changed.out, "K: Pr.07-01  " + file + ": 0.01  drive: 43.21\n");

  // The drive stops answering after three lines: the others are not read, and say so.
  std::vector<std::string> json = diff;
  json.insert(json.end(), {"--format", "json", "--timeout", "0.1"});
  const ParamsRun partly = RunParams(json, drive, 3);
  EXPECT_EQ(partly.status, 1);
  EXPECT_EQ(
      Lines(partly.out),
      (std::vector<std::string>{
          R"({"entry":"K: Pr.07-01","file":"0.01","other":"43.21","missing":null,"error":null})",
          R"({"entry":"K: Pr.07-03","file":"3","other":null,"missing":null,"error":"not read"})",
          R"({"entry":"K: Dir","file":"FWD","other":null,"missing":null,"error":"not read"})",
          R"({"entry":"K: Freq.","file":"60.00","other":null,"missing":null,"error":"not read"})"}));
}

// --quiet leaves out the progress lines that succeeded or carry no result, and the question
// before a write; the failed lines, the end lines, the summary and a diff's differences stay.
TEST(ParamsSession, QuietKeepsTheSummaryAndWhatFailed) {
  TempFolder folder;
  const std::string loaded = folder.file("loaded.kda");
  const std::string written = folder.file("written.kda");
  WriteLines(written, {"K: Pr.04-04 [04-04H], C00003, D00001, M09999, m00000, A00000",
                       "K: Pr.07-02 [07-02H], C00042, D00003, M09999, m00000, A00000"});
  Drive drive = MakeDrive(Family::K);
  drive.parameters()[0x0702].maximum = 10;  // the write of 42 is refused
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> quietOut, quietErr;  // beside the summary lines
  };
  const std::string question = "tavrel-cli: Write 2 parameters to K-Type, COM1, slave address 1?";
  const Row rows[] = {
      {"load", {"params", "load", "--setting", kK, "--groups", "7", "--out", loaded}, {}, {}},
      {"write, one value refused",
       {"params", "write", written, "--setting", kK},
       {"Write data 00042 to Pr.07-02......Communicaton Error!!! Error Code=3, Illegal data "
        "value"},
       {}},
      {"diff, one difference",
       {"params", "diff", written, "--setting", kK},
       {"K: Pr.07-02  " + written + ": 42  drive: 2"},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ParamsRun loud = RunParams(row.args, drive);
    std::vector<std::string> args = row.args;
    args.push_back("--quiet");
    const ParamsRun quiet = RunParams(args, drive);
    EXPECT_EQ(quiet.status, loud.status);
    EXPECT_EQ(Lines(quiet.out), row.quietOut);
    // The summary: the loud run's lines on standard error that are no progress line.
    std::vector<std::string> summary;
    for (const std::string& line : Lines(loud.err)) {
      const bool progress = line.find("...") != std::string::npos;
      if (!progress && line != question) summary.push_back(line);
    }
    ASSERT_LT(summary.size(), Lines(loud.err).size()) << "the loud run printed its progress";
    EXPECT_EQ(Lines(quiet.err), summary);
  }
}

// The same drive loaded in the window's pacing and in fast exchange gives the same file, byte for
// byte, for every family and mode.
TEST(ParamsSession, AFastLoadWritesTheFileOfALoadInTheWindowsPacing) {
  struct Row {
    const char* setting;
    Family family;
    bool rtu;
  };
  const Row rows[] = {
      {"K-Type,COM1,9600,7,N,2 ASCII", Family::K, false},
      {"K-Type,COM1,9600,8,N,2 RTU", Family::K, true},
      {"W-Type,COM1,9600,7,N,2 ASCII", Family::W, false},
      {"W-Type,COM1,9600,8,N,2 RTU", Family::W, true},
      {"J-Type,COM1,9600,7,N,2 ASCII", Family::J, false},
      {"x-Type,COM1,9600,7,N,2 ASCII", Family::x, false},
      {"Q-Type,COM1,9600,7,N,2 ASCII", Family::Q, false},
      {"X-Type,COM1,9600,7,N,2 ASCII", Family::X, false},
      {"G-Type,COM1,4800,8,O,1 RTU", Family::G, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setting);
    TempFolder folder;
    std::string files[2];
    for (const bool fast : {false, true}) {
      DriveConfig config;
      config.family = row.family;
      config.rtu = row.rtu;
      ApplyFamilyDefaults(config);
      Drive drive(config);
      const std::string file = folder.file(fast ? "fast.kda" : "design.kda");
      std::vector<std::string> args = {"params", "load", "--setting", row.setting,
                                       "--out",  file,   "--dir-freq"};
      if (row.family == Family::K || row.family == Family::W || row.family == Family::Q) {
        args.insert(args.end(), {"--groups", "all"});
      }
      if (row.family == Family::G || row.family == Family::X || row.family == Family::Q) {
        args.erase(std::find(args.begin(), args.end(), "--dir-freq"));
      }
      if (fast) args.push_back("--fast");
      const ParamsRun run = RunParams(args, drive);
      EXPECT_EQ(run.status, 0) << run.err;
      files[fast ? 1 : 0] = ReadAll(file);
    }
    EXPECT_FALSE(files[0].empty());
    EXPECT_EQ(files[1], files[0]);
  }
}

}  // namespace
