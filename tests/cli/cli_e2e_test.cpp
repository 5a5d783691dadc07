// tavrel-cli as a user runs it: the executable against drivesim over a pseudo-terminal, in real
// time.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "cli/cli_run.h"
#include "e2e/support/drivesim_process.h"
#include "e2e/support/ser2net_process.h"
#include "support/special_files.h"

namespace {

std::vector<std::string> Fields(const std::string& csvLine) {
  std::vector<std::string> fields;
  std::istringstream in(csvLine);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!csvLine.empty() && csvLine.back() == ',') fields.emplace_back();
  return fields;
}

std::string Column(const std::vector<std::string>& header, const std::vector<std::string>& row,
                   const std::string& name) {
  for (std::size_t i = 0; i < header.size() && i < row.size(); ++i) {
    if (header[i] == name) return row[i];
  }
  return "(no column " + name + ")";
}

struct FamilyLine {
  std::vector<std::string> drivesim;
  std::string setting;
};

const FamilyLine kFamilies[] = {
    {{"--family", "K"}, "K-Type,COM1,9600,7,N,2 ASCII"},
    {{"--family", "K", "--mode", "rtu"}, "K-Type,COM1,9600,8,N,2 RTU"},
    {{"--family", "W", "--mode", "rtu"}, "W-Type,COM1,9600,8,N,2 RTU"},
    {{"--family", "x"}, "x-Type,COM1,9600,7,N,2 ASCII"},
    {{"--family", "J"}, "J-Type,COM1,9600,7,N,2 ASCII"},
    {{"--family", "G"}, "G-Type,COM1,4800,8,O,1 RTU"},
    {{"--family", "X"}, "X-Type,COM1,9600,7,N,2 ASCII"},
    {{"--family", "Q"}, "Q-Type,COM1,9600,7,N,2 ASCII"},
};

TEST(CliEndToEnd, MonitorRecordsEveryFamilyAsCsv) {
  for (const FamilyLine& f : kFamilies) {
    DrivesimProcess sim(f.drivesim);
    ASSERT_TRUE(sim.started()) << f.setting;
    const CliRun run = RunCli({"monitor", "--setting", f.setting, "--port", sim.link(), "--count",
                               "4", "--interval", "0.1", "--format", "csv"});
    EXPECT_EQ(run.status, 0) << f.setting << "\n" << run.err;
    EXPECT_EQ(run.err, "") << f.setting;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u) << f.setting << "\n" << run.out;
    const std::vector<std::string> header = Fields(lines[0]);
    EXPECT_EQ(header.front(), "time");
    EXPECT_EQ(header.back(), "error");
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> row = Fields(lines[i]);
      EXPECT_EQ(row.size(), header.size()) << f.setting << ": " << lines[i];
      EXPECT_EQ(row.back(), "") << f.setting << ": " << lines[i];
    }
    const std::vector<std::string> last = Fields(lines.back());
    EXPECT_NE(Column(header, last, "Fcom"), "--------") << f.setting << ": " << lines.back();
    EXPECT_NE(Column(header, last, "STOP"), "white") << f.setting << ": " << lines.back();
  }
}

TEST(CliEndToEnd, SendActsOnTheDriveAndMonitorShowsIt) {
  struct Case {
    FamilyLine line;
    std::vector<std::vector<std::string>> actions;
    const char* label;     // a value label the actions changed
    const char* expected;  // what it shows afterwards
    const char* lamp;      // a lamp the actions lit
  } cases[] = {
      {kFamilies[0], {{"freq", "12.34"}, {"run"}, {"rev"}}, "Fcom", "12.34", "REV"},
      {kFamilies[2], {{"freq", "50"}, {"run"}, {"stop"}}, "Fcom", "50.00", "STOP"},
      {kFamilies[4], {{"freq", "30.5"}, {"rev"}}, "Fcom", "30.50", "REV"},
      {kFamilies[5], {{"--freq", "25", "rev-run"}}, "Fcom", "25.0", "REV"},
      {kFamilies[6], {{"freq", "45"}, {"rev-run"}}, "Fcom", "45.00", "REV"},
      {kFamilies[7], {{"fwd-run"}, {"stop"}}, "ErrNum", "0", "STOP"},
  };
  for (const auto& c : cases) {
    DrivesimProcess sim(c.line.drivesim);
    ASSERT_TRUE(sim.started()) << c.line.setting;
    for (const auto& action : c.actions) {
      std::vector<std::string> args = {"send", "--setting", c.line.setting, "--port", sim.link()};
      args.insert(args.end(), action.begin(), action.end());
      const CliRun run = RunCli(args);
      EXPECT_EQ(run.status, 0) << c.line.setting << " " << action.back() << "\n"
                               << run.out << run.err;
      const std::vector<std::string> lines = Lines(run.out);
      ASSERT_EQ(lines.size(), 3u) << run.out;
      EXPECT_EQ(lines[0].rfind("request: ", 0), 0u);
      EXPECT_EQ(lines[1].rfind("answer:  ", 0), 0u);
      EXPECT_EQ(lines[2], "verdict: Succeed");
    }
    const CliRun monitor = RunCli({"monitor", "--setting", c.line.setting, "--port", sim.link(),
                                   "--count", "4", "--interval", "0.1", "--format", "csv"});
    const std::vector<std::string> lines = Lines(monitor.out);
    ASSERT_EQ(lines.size(), 5u) << monitor.out << monitor.err;
    const std::vector<std::string> header = Fields(lines[0]);
    const std::vector<std::string> last = Fields(lines.back());
    EXPECT_EQ(Column(header, last, c.label), c.expected) << c.line.setting << ": " << lines.back();
    EXPECT_NE(Column(header, last, c.lamp), "white") << c.line.setting << ": " << lines.back();
  }
}

TEST(CliEndToEnd, FailedExchangesEndWithStatusOne) {
  DrivesimProcess sim({"--family", "K"});
  ASSERT_TRUE(sim.started());
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const CliRun exception =
      RunCli({"send", "--setting", k, "--port", sim.link(), "raw", "010399990001"});
  EXPECT_EQ(exception.status, 1);
  EXPECT_NE(exception.out.find("verdict: Communicaton Error!!! Error Code=2, Illegal data address"),
            std::string::npos)
      << exception.out;

  DrivesimProcess silent({"--family", "K", "--silent"});
  ASSERT_TRUE(silent.started());
  const CliRun timeout = RunCli({"monitor", "--setting", k, "--port", silent.link(), "--count", "1",
                                 "--timeout", "0.2", "--format", "json", "--lang", "zh"});
  EXPECT_EQ(timeout.status, 1);
  EXPECT_NE(timeout.out.find("\"error\":\"時間終止!!交流馬達驅動器無反應!!\"}"), std::string::npos)
      << timeout.out;
}

// A port that will not open keeps the program's text and says why on the next line, in the
// system's words; the run fails and prints no record.
TEST(CliEndToEnd, APortThatWillNotOpenSaysWhy) {
  char directory[] = "/tmp/tavrel-cli-port-XXXXXX";
  ASSERT_NE(::mkdtemp(directory), nullptr);
  const std::string file = std::string(directory) + "/file";
  std::ofstream(file) << "not a terminal\n";
  const struct {
    std::string device;
    const char* reason;
  } cases[] = {
      {"/dev/tavrel-no-such-device", "No such file or directory"},
      {"/dev/null", "Inappropriate ioctl for device"},
      {file, "Inappropriate ioctl for device"},
      {directory, "Is a directory"},
  };
  for (const auto& c : cases) {
    for (const char* command : {"send", "monitor"}) {
      std::vector<std::string> args = {command, "--setting", "K-Type,COM1,9600,7,N,2 ASCII",
                                       "--port", c.device};
      if (std::string(command) == "send") args.push_back("run");
      const CliRun run = RunCli(args);
      EXPECT_EQ(run.status, 1) << c.device;
      EXPECT_EQ(run.out, "") << c.device;
      const std::vector<std::string> lines = Lines(run.err);
      ASSERT_EQ(lines.size(), 2u) << run.err;
      EXPECT_EQ(lines[0].rfind("tavrel-cli: The Com Port selected is busy", 0), 0u) << run.err;
      EXPECT_EQ(lines[1], "tavrel-cli: " + c.device + ": " + c.reason);
    }
  }
  std::remove(file.c_str());
  ::rmdir(directory);
}

// A relative --port is taken from the working directory, not from /dev.
TEST(CliEndToEnd, ARelativePortIsTakenFromTheWorkingDirectory) {
  DrivesimProcess sim({"--family", "K"});
  ASSERT_TRUE(sim.started());
  const std::string link = sim.link();
  const std::size_t slash = link.rfind('/', link.rfind('/') - 1);  // keep "dir/link"
  const CliRun run = RunCli({"send", "--setting", "K-Type,COM1,9600,7,N,2 ASCII", "--port",
                             link.substr(slash + 1), "run"},
                            0, link.substr(0, slash));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("verdict: Succeed"), std::string::npos) << run.out << run.err;
}

// A line that flips one random bit in every second answer: no record may show a value the drive
// did not send. X and Q carry a sum, so every spoiled answer fails and every record that was read
// is exactly the drive's. G has no checksum: a value digit that turned into another digit would
// pass, so each of its status reads is confirmed by a second read of the same item, and fewer of
// its records are read (a pair needs two good answers), but none shows a spoilt value.
TEST(CliEndToEnd, SoakOfTheCharacterFamiliesOnALineThatFlipsBits) {
  constexpr int kRecords = 200;
  struct Soak {
    FamilyLine line;
    std::map<std::string, std::string> drive;  // what a fresh drive shows
    CliRun run;
  };
  std::vector<Soak> soaks = {
      {kFamilies[6], {{"ErrNum", "0"}, {"Fcom", "60.00"}, {"Fout", "0.00"}, {"Cout", "0.0"}}, {}},
      {kFamilies[7], {{"ErrNum", "0"}, {"Fcom", "60.00"}, {"Fout", "0.00"}, {"Cout", "0.0"}}, {}},
      {kFamilies[5],
       {{"ErrNum", "0"},
        {"AMDState", "30303030H"},
        {"Fcom", "60.0"},
        {"Fout", "0.0"},
        {"Cout", "0.0"}},
       {}},
  };
  std::vector<std::unique_ptr<DrivesimProcess>> sims;
  for (Soak& soak : soaks) {
    std::vector<std::string> options = soak.line.drivesim;
    options.insert(options.end(), {"--flip-bit-every", "2", "--seed", "20"});
    sims.push_back(std::make_unique<DrivesimProcess>(options));
    ASSERT_TRUE(sims.back()->started()) << soak.line.setting;
  }
  std::vector<std::thread> runs;
  for (std::size_t i = 0; i < soaks.size(); ++i) {
    runs.emplace_back([&soaks, &sims, i] {
      soaks[i].run = RunCli(
          {"monitor", "--setting", soaks[i].line.setting, "--port", sims[i]->link(), "--count",
           std::to_string(kRecords), "--interval", "0.1", "--timeout", "0.2", "--format", "csv"},
          0, "", 300);
    });
  }
  for (std::thread& run : runs) run.join();

  for (const Soak& soak : soaks) {
    const char family = soak.line.setting[0];
    SCOPED_TRACE(soak.line.setting);
    const std::vector<std::string> lines = Lines(soak.run.out);
    ASSERT_EQ(lines.size(), kRecords + 1u) << soak.run.err;
    const std::vector<std::string> header = Fields(lines[0]);
    // Every good record shows what the drive sent: the values of a fresh drive, and for the other
    // labels what the first record showed.
    std::map<std::string, std::string> first = soak.drive;
    int read = 0, failed = 0;
    for (std::size_t n = 1; n < lines.size(); ++n) {
      const std::vector<std::string> row = Fields(lines[n]);
      ASSERT_EQ(row.size(), header.size()) << lines[n];
      if (!row.back().empty()) {
        ++failed;
        for (std::size_t i = 1; i + 1 < row.size(); ++i) EXPECT_EQ(row[i], "") << lines[n];
        continue;
      }
      ++read;
      for (std::size_t i = 1; i + 1 < row.size(); ++i) {
        const std::string& label = header[i];
        // G's lamps follow its status item: before that has been read they show nothing.
        const bool lamp = std::string("RUN STOP FWD REV JOG").find(label) != std::string::npos;
        if (lamp && Column(header, row, "AMDState") == "--------") continue;
        if (first.count(label) == 0 || first[label] == "--------") first[label] = row[i];
        if (row[i] == "--------") continue;  // not read yet
        EXPECT_EQ(row[i], first[label]) << label << " in " << lines[n];
      }
    }
    // Every second answer was spoiled: about half the records failed, and for X and Q every
    // spoiled answer did; G's confirmed reads come through about one record in three.
    EXPECT_GE(failed, kRecords * 2 / 5) << soak.run.err;
    EXPECT_GE(read, family == 'G' ? kRecords / 5 : kRecords * 2 / 5);
    if (family != 'G') {
      EXPECT_GE(failed, kRecords / 2 - 1);
    }
    std::cout << soak.line.setting << ": " << read << " read, " << failed << " failed\n";
  }
}

TEST(CliEndToEnd, CtrlCEndsACleanCsv) {
  DrivesimProcess sim({"--family", "W"});
  ASSERT_TRUE(sim.started());
  const CliRun run = RunCli({"monitor", "--setting", "W-Type,COM1,9600,7,N,2 ASCII", "--port",
                             sim.link(), "--format", "csv"},
                            1500);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 2u);
  ASSERT_EQ(run.out.back(), '\n');
  for (const std::string& line : lines) EXPECT_EQ(Fields(line).size(), Fields(lines[0]).size());
}

TEST(CliEndToEnd, DetectFindsTheDriveAtItsBaudFormatAndAddressOnly) {
  DrivesimProcess sim({"--family", "W", "--baud", "19200", "--address", "7", "--strict-line"});
  ASSERT_TRUE(sim.started());
  const CliRun run = RunCli({"detect", "--family", "W", "--port", sim.link(), "--baud", "all",
                             "--protocol", "all", "--address", "7", "--format", "json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"baud\":19200,\"protocol\":\"(0)7,N,2 ASCII\",\"setting\":\"W-Type,COM1,19200,7,N,2 "
            "ASCII\",\"address\":7,\"answerValid\":true}\n");
  EXPECT_NE(run.err.find("[24/24] 38400--(5)8,O,1 RTU--7......"), std::string::npos) << run.err;

  const CliRun absent = RunCli({"detect", "--family", "W", "--port", "/dev/tavrel-no-such-device"});
  EXPECT_EQ(absent.status, 2);
  EXPECT_EQ(absent.out, "");
}

// A folder for the parameter files of one test, removed afterwards.
class KdaFolder {
 public:
  KdaFolder() {
    char pattern[] = "/tmp/tavrel-cli-kda-XXXXXX";
    path_ = ::mkdtemp(pattern) != nullptr ? pattern : "";
  }
  ~KdaFolder() {
    for (const std::string& name : names_) std::remove((path_ + "/" + name).c_str());
    ::rmdir(path_.c_str());
  }
  std::string file(const std::string& name, const std::string& text = "") {
    names_.push_back(name);
    if (!text.empty()) std::ofstream(path_ + "/" + name, std::ios::binary) << text;
    return path_ + "/" + name;
  }

 private:
  std::string path_;
  std::vector<std::string> names_;
};

// Through a Modbus TCP gateway (drivesim behind its own): the status read, a parameter load and
// the address search go out in MBAP frames; baud and protocol are the gateway's, so the search
// tries the addresses alone and says so; X, Q and G end at once with status 2, in either
// language.
TEST(CliEndToEnd, ThroughAModbusTcpGateway) {
  DrivesimProcess sim(
      {"--family", "K", "--address", "3", "--tcp", std::to_string(Ser2netProcess::FreePort())});
  ASSERT_TRUE(sim.started());
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";

  const CliRun monitor = RunCli({"monitor", "--setting", k, "--port", sim.link(), "--address", "3",
                                 "--count", "3", "--interval", "0.1", "--format", "csv"});
  EXPECT_EQ(monitor.status, 0) << monitor.err;
  EXPECT_EQ(monitor.err, "");
  const std::vector<std::string> lines = Lines(monitor.out);
  ASSERT_EQ(lines.size(), 4u) << monitor.out;
  const std::vector<std::string> header = Fields(lines[0]);
  EXPECT_NE(Column(header, Fields(lines.back()), "Fcom"), "--------") << lines.back();
  EXPECT_EQ(Fields(lines.back()).back(), "") << lines.back();
  // Requests as MBAP frames (transaction number, protocol 0, length 6, unit 3), no checksum.
  EXPECT_NE(sim.logText().find(" 00 00 00 06 03 03 21 00 00 0B\n"), std::string::npos)
      << sim.logText();

  KdaFolder folder;
  const std::string loaded = folder.file("loaded.kda");
  const CliRun load = RunCli({"params", "load", "--setting", k, "--port", sim.link(), "--address",
                              "3", "--groups", "7", "--out", loaded});
  EXPECT_EQ(load.status, 0) << load.err;
  EXPECT_NE(load.err.find(" lines read\n"), std::string::npos) << load.err;
  EXPECT_EQ(ReadFile(loaded).rfind("K: Pr.07-00 [07-00H], C", 0), 0u) << ReadFile(loaded);

  // Every baud and protocol asked for, yet only the 255 addresses are tried (stopped once the
  // drive at 3 has been found).
  const CliRun detect = RunCli({"detect", "--family", "K", "--port", sim.link(), "--baud", "all",
                                "--protocol", "all", "--address", "all", "--format", "json"},
                               5000);
  EXPECT_EQ(detect.status, 0) << detect.err;
  EXPECT_EQ(detect.out,
            "{\"baud\":null,\"protocol\":null,\"setting\":\"K-Type,COM1,4800,7,N,2 ASCII\","
            "\"address\":3,\"answerValid\":true}\n");
  EXPECT_NE(detect.err.find("Modbus TCP gateway: baud rate and protocol do not apply"),
            std::string::npos)
      << detect.err;
  EXPECT_NE(detect.err.find("[4/255] 4800--(0)7,N,2 ASCII--3......"), std::string::npos)
      << detect.err;

  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* said;
  } refused[] = {
      {"monitor X",
       {"monitor", "--setting", "X-Type,COM1,9600,7,N,2 ASCII"},
       "Series X does not speak Modbus"},
      {"send Q in Chinese",
       {"send", "--setting", "Q-Type,COM1,9600,7,N,2 ASCII", "--lang", "zh", "stop"},
       "Q 系列不使用 Modbus 協定"},
      {"params load G",
       {"params", "load", "--setting", "G-Type,COM1,4800,8,O,1 RTU", "--out", folder.file("g.kda")},
       "Series G does not speak Modbus"},
      {"detect X", {"detect", "--family", "X"}, "Series X does not speak Modbus"},
  };
  const std::size_t requestsBefore = sim.logText().size();
  for (const auto& c : refused) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--port", sim.link()});
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << c.name << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.name << "\n" << run.err;
  }
  EXPECT_EQ(sim.logText().size(), requestsBefore);  // nothing reached the gateway
}

// Through a device server that refuses COM port control (ser2net's plain Telnet port) the line is
// the server's: detect says so, sends the one probe it needs, and its result claims no baud rate
// or protocol, in either language and in json.
TEST(CliEndToEnd, DetectThroughADeviceServerThatKeepsItsOwnLine) {
  if (Ser2netProcess::Path().empty()) GTEST_SKIP() << "ser2net is not installed";
  DrivesimProcess sim({"--family", "K"});
  ASSERT_TRUE(sim.started());
  Ser2netProcess server(sim.link());
  ASSERT_TRUE(server.started());
  const std::string ready = "--setting \"K-Type,COM1,4800,7,N,2 ASCII\" --address 1\n";
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    const char* said;  // on standard error
  } rows[] = {
      {"text",
       {},
       "--------------Auto-detect succeed\nBaudrate=(the device server's own)\n"
       "Protocol=(the device server's own)\nSlave address=1\n" +
           ready,
       "The device server keeps its own line (it refused COM port control)"},
      {"text in Chinese",
       {"--lang", "zh"},
       "--------------自動偵測成功\n鮑率=(裝置伺服器自身的設定)\n通訊協定=(裝置伺服器自身的設定)\n"
       "通訊位址=1\n" +
           ready,
       "裝置伺服器保留其自身的序列線"},
      {"json",
       {"--format", "json"},
       "{\"baud\":null,\"protocol\":null,\"setting\":\"K-Type,COM1,4800,7,N,2 ASCII\","
       "\"address\":1,\"answerValid\":true}\n",
       "[1/4] 4800--(0)7,N,2 ASCII--1......"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> args = {
        "detect", "--family", "K", "--port", server.lineKeepingAddress(), "--baud", "all"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, row.out) << run.err;
    EXPECT_NE(run.err.find(row.said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[2/"), std::string::npos) << run.err;
  }
}

// Group 7 of family K: four parameters, 07-00 and 07-01 among those written again after the list.
std::string KGroup7(int first, int second, int third, int fourth) {
  char text[512];
  std::snprintf(text, sizeof text,
                "K: Pr.07-00 [07-00H], C%05d, D00085, M09999, m00000, A00000\r\n"
                "K: Pr.07-01 [07-01H], C%05d, D00050, M09999, m00000, A00001\r\n"
                "K: Pr.07-02 [07-02H], C%05d, D00003, M09999, m00000, A00000\r\n"
                "K: Pr.07-03 [07-03H], C%05d, D00000, M09999, m00000, A00000\r\n",
                first, second, third, fourth);
  return text;
}

// The backup of one drive, restored into a second and verified there, as the README shows it.
TEST(CliEndToEnd, ParamsBackUpRestoreAndVerifyIntoASecondDrive) {
  KdaFolder folder;
  // Two drives of one model (the same ranges and attributes) that hold other values.
  DrivesimProcess a({"--family", "K", "--params", folder.file("a.kda", KGroup7(85, 1234, 3, 9))});
  DrivesimProcess b({"--family", "K", "--params", folder.file("b.kda", KGroup7(1, 2, 3, 4))});
  ASSERT_TRUE(a.started() && b.started());
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const std::string backup = folder.file("backup.kda");

  const CliRun load = RunCli(
      {"params", "load", "--setting", k, "--port", a.link(), "--groups", "7", "--out", backup});
  EXPECT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(ReadFile(backup), KGroup7(85, 1234, 3, 9));
  EXPECT_NE(load.err.find("tavrel-cli: 4 of 4 lines read\n"), std::string::npos) << load.err;

  const CliRun write = RunCli({"params", "write", backup, "--setting", k, "--port", b.link()});
  EXPECT_EQ(write.status, 0) << write.err;
  EXPECT_EQ(
      Lines(write.out),
      (std::vector<std::string>{
          "Write data 00085 to Pr.07-00......Succeed", "Write data 01234 to Pr.07-01......Succeed",
          "Write data 00003 to Pr.07-02......Succeed", "Write data 00009 to Pr.07-03......Succeed",
          "Handle the parameters which with restrict in "
          "writing---------------------",
          "Write data 01234 to Pr.07-01......Succeed",
          "Write data 00085 to Pr.07-00......Succeed"}));

  const std::vector<std::string> verify = {"params", "diff",   backup,  "--setting",
                                           k,        "--port", b.link()};
  const CliRun same = RunCli(verify);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");

  // One parameter changed in the second drive: exactly that one differs, in the panel's form.
  const CliRun change =
      RunCli({"send", "--setting", k, "--port", b.link(), "raw", "010607010457"});  // 11.11
  ASSERT_EQ(change.status, 0) << change.out;
  const CliRun changed = RunCli(verify);
  EXPECT_EQ(changed.status, 1) << changed.err;
  EXPECT_EQ(changed.out, "K: Pr.07-01  " + backup + ": 12.34  drive: 11.11\n");
}

TEST(CliEndToEnd, ParamsLoadFromASilentOrVanishingDrive) {
  KdaFolder folder;
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const std::string kept = folder.file("kept.kda", "K: Dir=REV\r\n");

  // Nothing read: the file that was there stays as it was.
  DrivesimProcess silent({"--family", "K", "--silent"});
  ASSERT_TRUE(silent.started());
  const CliRun none = RunCli({"params", "load", "--setting", k, "--port", silent.link(), "--groups",
                              "7", "--timeout", "0.1", "--out", kept});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(ReadFile(kept), "K: Dir=REV\r\n");
  EXPECT_NE(
      none.err.find("tavrel-cli: Loading Pr.7-03....Time out error!! No response from AC Driver!!\n"
                    "tavrel-cli: 0 parameters loaded in "),
      std::string::npos)
      << none.err;
  EXPECT_NE(none.err.find(" s\ntavrel-cli: nothing was read; " + kept + " is not written\n"),
            std::string::npos)
      << none.err;

  // The drive goes away half-way through group 0 (nine parameters): the file holds what was
  // read before, and passes the check.
  DrivesimProcess vanishing({"--family", "K"});
  ASSERT_TRUE(vanishing.started());
  const std::string partial = folder.file("partial.kda");
  std::thread unplug([&vanishing] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    vanishing.stop();
  });
  const CliRun half = RunCli({"params", "load", "--setting", k, "--port", vanishing.link(),
                              "--groups", "0", "--out", partial});
  unplug.join();
  EXPECT_EQ(half.status, 1);
  EXPECT_NE(half.err.find("tavrel-cli: The Com Port selected is busy, stop loading data!\n"),
            std::string::npos)
      << half.err;
  const std::vector<std::string> lines = Lines(ReadFile(partial));
  EXPECT_GE(lines.size(), 2u);
  EXPECT_LT(lines.size(), 9u);
  EXPECT_NE(half.err.find(" of 9 lines read\n"), std::string::npos) << half.err;
  const CliRun check = RunCli({"params", "check", partial});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, partial + ": " + std::to_string(lines.size()) + " lines pass the check\n");
}

// A drive that answers long after the time-out, and a G drive (no checksum) on a line that spoils
// every other answer: whatever the load keeps is the drive's own value for that parameter, never
// another parameter's or a spoilt one.
TEST(CliEndToEnd, ALateOrSpoiltAnswerNeverBecomesAnotherParametersValue) {
  struct Case {
    const char* name;
    std::vector<std::string> drive;  // drivesim's options, the fault added to them
    std::vector<std::string> fault;
    std::vector<std::string> load;  // params load's options
  };
  KdaFolder folder;
  const std::string values = folder.file("values.kda", KGroup7(85, 1234, 3, 9));
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const std::string g = "G-Type,COM1,4800,8,O,1 RTU";
  const Case cases[] = {
      {"answers 1.4 s late, time-out 0.5 s",
       {"--family", "K", "--params", values},
       {"--late", "1400"},
       {"--setting", k, "--groups", "7", "--timeout", "0.5"}},
      {"G: a bit flipped in every other answer",
       {"--family", "G"},
       {"--flip-bit-every", "2", "--seed", "7"},
       {"--setting", g, "--max-pr", "12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> faulty = c.drive;
    faulty.insert(faulty.end(), c.fault.begin(), c.fault.end());
    DrivesimProcess honest(c.drive), spoilt(faulty);
    ASSERT_TRUE(honest.started() && spoilt.started());
    const std::string reference = folder.file("reference.kda");
    const std::string loaded = folder.file("loaded.kda");
    std::remove(reference.c_str());
    std::remove(loaded.c_str());
    auto load = [&c](const std::string& port, const std::string& out) {
      std::vector<std::string> args = {"params", "load", "--port", port, "--out", out};
      args.insert(args.end(), c.load.begin(), c.load.end());
      return RunCli(args, 0, "", 120);
    };
    const CliRun clean = load(honest.link(), reference);
    ASSERT_EQ(clean.status, 0) << clean.err;
    const std::vector<std::string> truth = Lines(ReadFile(reference));
    // The second run starts while answers to the first may still be on their way.
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      std::remove(loaded.c_str());
      const CliRun spoiltRun = load(spoilt.link(), loaded);
      const std::vector<std::string> kept = Lines(ReadFile(loaded));
      for (const std::string& line : kept) {
        EXPECT_NE(std::find(truth.begin(), truth.end(), line), truth.end()) << line << "\n"
                                                                            << spoiltRun.err;
      }
      EXPECT_LT(kept.size(), truth.size()) << spoiltRun.err;  // the fault cost lines, said so
      EXPECT_EQ(spoiltRun.status, 1);
    }
  }
}

// Fast loads of a W drive in RTU whose answers reach the port in pieces: from a drive that sends
// each in two halves 30 ms apart (a USB adapter's latency timer), and through ser2net's raw port
// in front of a drive at wire speed. Lines may fail; none holds another parameter's value.
TEST(CliEndToEnd, AFastLoadOfAnswersInPiecesKeepsEveryValueInItsOwnLine) {
  KdaFolder folder;
  const std::string w = "W-Type,COM1,9600,8,N,2 RTU";
  DrivesimProcess honest({"--family", "W", "--mode", "rtu"});
  ASSERT_TRUE(honest.started());
  const std::string reference = folder.file("reference.kda");
  const CliRun clean = RunCli({"params", "load", "--setting", w, "--port", honest.link(), "--fast",
                               "--out", reference, "--timeout", "0.5"},
                              0, "", 120);
  ASSERT_EQ(clean.status, 0) << clean.err;
  const std::vector<std::string> truth = Lines(ReadFile(reference));
  ASSERT_GT(truth.size(), 100u);

  const struct {
    const char* name;
    std::vector<std::string> drive;
    bool throughSer2net;
  } rows[] = {
      {"halves 30 ms apart", {"--family", "W", "--mode", "rtu", "--split", "30"}, false},
      {"ser2net's raw port, wire speed", {"--family", "W", "--mode", "rtu", "--wire-speed"}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.throughSer2net && Ser2netProcess::Path().empty()) continue;
    DrivesimProcess sim(row.drive);
    ASSERT_TRUE(sim.started());
    std::optional<Ser2netProcess> server;
    std::string port = sim.link();
    if (row.throughSer2net) {
      server.emplace(sim.link());
      ASSERT_TRUE(server->started());
      port = server->socketAddress();
    }
    const std::string loaded = folder.file("loaded.kda");
    std::remove(loaded.c_str());
    const CliRun run = RunCli({"params", "load", "--setting", w, "--port", port, "--fast",
                               "--timeout", "0.5", "--out", loaded},
                              0, "", 120);
    const std::vector<std::string> kept = Lines(ReadFile(loaded));
    for (const std::string& line : kept) {
      EXPECT_NE(std::find(truth.begin(), truth.end(), line), truth.end()) << line << "\n"
                                                                          << run.err;
    }
    // Pieces that arrive within the time-out make whole answers: nothing is lost.
    if (!row.throughSer2net) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(kept.size(), truth.size());
    }
  }
}

// Ctrl-C or SIGTERM half-way through a load: the complete backup that was there stays, and what
// was read goes beside it.
TEST(CliEndToEnd, AnInterruptedLoadKeepsTheBackupThatWasThere) {
  KdaFolder folder;
  DrivesimProcess sim({"--family", "K"});
  ASSERT_TRUE(sim.started());
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const std::string backup = folder.file("backup.kda");
  const std::string partial = folder.file("backup.partial.kda");
  const CliRun complete = RunCli(
      {"params", "load", "--setting", k, "--port", sim.link(), "--groups", "7", "--out", backup});
  ASSERT_EQ(complete.status, 0) << complete.err;
  const std::string kept = ReadFile(backup);

  for (const auto& [name, signal] : {std::pair{"SIGINT", SIGINT}, std::pair{"SIGTERM", SIGTERM}}) {
    std::remove(partial.c_str());
    const CliRun run = RunCli(
        {"params", "load", "--setting", k, "--port", sim.link(), "--groups", "0", "--out", backup},
        1200, "", 30, signal);
    EXPECT_EQ(run.status, 1) << name << "\n" << run.err;
    EXPECT_EQ(ReadFile(backup), kept) << name;
    const std::vector<std::string> lines = Lines(ReadFile(partial));
    EXPECT_GE(lines.size(), 1u) << name;
    EXPECT_LT(lines.size(), 9u) << name;
    EXPECT_NE(run.err.find(" of 9 lines read (interrupted)\n"), std::string::npos) << run.err;
    EXPECT_EQ(Lines(run.err).back(), "tavrel-cli: written to " + partial + "; " + backup +
                                         " is kept as it was, since the load is incomplete")
        << name;
    EXPECT_EQ(RunCli({"params", "check", partial}).status, 0) << name;
  }
}

// Files that are no regular files are refused at once: nothing waits on a FIFO, nothing replaces
// a device.
TEST(CliEndToEnd, AFileThatIsNoRegularFileEndsWithStatusTwo) {
  KdaFolder folder;
  const std::string fifo = folder.file("fifo.kda");
  ASSERT_TRUE(MakeFifo(fifo));
  const std::string config = folder.file("config");
  const std::string ports = folder.file("config/tavrel");
  ASSERT_EQ(::mkdir(config.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(ports.c_str(), 0700), 0);
  const std::string portsIni = folder.file("config/tavrel/ports.ini");
  ASSERT_TRUE(MakeFifo(portsIni));
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const std::string fifoReason = ": is a FIFO, not a regular file";
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string err;  // the first line
    bool fifoPortMap = false;
  } cases[] = {
      {"check a FIFO",
       {"params", "check", fifo},
       "tavrel-cli: Open file failure! " + fifo + fifoReason},
      {"diff with a FIFO",
       {"params", "diff", fifo, fifo},
       "tavrel-cli: Open file failure! " + fifo + fifoReason},
      {"write a FIFO",
       {"params", "write", fifo, "--setting", k, "--port", "/dev/null"},
       "tavrel-cli: Open file failure! " + fifo + fifoReason},
      {"load into a FIFO",
       {"params", "load", "--setting", k, "--port", "/dev/null", "--out", fifo},
       "tavrel-cli: Save to file failure! " + fifo + fifoReason},
      {"load into a device",
       {"params", "load", "--setting", k, "--port", "/dev/null", "--out", "/dev/null"},
       "tavrel-cli: Save to file failure! /dev/null: is a device, not a regular file"},
      {"ports with a FIFO for ports.ini", {"ports"}, "tavrel-cli: " + portsIni + fifoReason, true},
      {"monitor COM1 with a FIFO for ports.ini",
       {"monitor", "--setting", k},
       "tavrel-cli: " + portsIni + fifoReason,
       true},
  };
  const std::string configHome =
      std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  for (const auto& c : cases) {
    ::setenv("XDG_CONFIG_HOME", c.fifoPortMap ? config.c_str() : configHome.c_str(), 1);
    CliRun run;
    EXPECT_TRUE(FinishesWithoutWaiting([&] { run = RunCli(c.args, 0, "", 10); }, {fifo, portsIni}))
        << c.name << ": tavrel-cli waited on the FIFO";
    EXPECT_EQ(run.status, 2) << c.name << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(Lines(run.err).front(), c.err) << c.name;
  }
  ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
  EXPECT_EQ(TypeAt("/dev/null"), S_IFCHR);
  EXPECT_EQ(TypeAt(fifo), S_IFIFO);
  std::remove(portsIni.c_str());
  ::rmdir(ports.c_str());
  ::rmdir(config.c_str());
}

TEST(CliEndToEnd, ParamsFileAndUsageErrorsEndWithStatusTwo) {
  KdaFolder folder;
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const std::string bad = folder.file("bad.kda", "K: Dir=FWD\r\nK: Dir=FWD \r\n");
  const struct {
    std::vector<std::string> args;
    std::string err;  // the start of the first line
  } cases[] = {
      {{"params", "write", folder.file("none.kda"), "--setting", k, "--port", "/dev/null"},
       "tavrel-cli: Open file failure! " + folder.file("none.kda") + ": No such file or directory"},
      {{"params", "load", "--setting", k, "--port", "/dev/null", "--out",
        folder.file("no-folder/k.kda")},
       "tavrel-cli: Save to file failure! " + folder.file("no-folder/k.kda")},
      {{"params", "load", "--setting", k, "--out", folder.file("k.kda"), "--max-pr", "3"},
       "tavrel-cli: --max-pr is for families G, X, x and J; family K loads --groups"},
      {{"params", "diff", bad}, "tavrel-cli: --setting is required"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
  }
  // A file that fails the check ends every params command with status 1, writing nothing.
  const CliRun check = RunCli({"params", "check", bad});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, bad + ":2: Incorrect file format! \"K: Dir=FWD \"\n");
  const CliRun write = RunCli({"params", "write", bad, "--setting", k, "--port", "/dev/null"});
  EXPECT_EQ(write.status, 1);
  EXPECT_EQ(write.out, "");
  EXPECT_EQ(write.err, "tavrel-cli: " + bad + ":2: Incorrect file format! \"K: Dir=FWD \"\n");
}

// A port's name from the variable or the port map may hold control characters: every message and
// the ports listing show them as <1B>, so an ESC or a newline never reaches the terminal raw.
TEST(CliEndToEnd, ControlCharactersOfAPortNameAreShownEscaped) {
  KdaFolder folder;
  const std::string config = folder.file("config");
  ASSERT_EQ(::mkdir(config.c_str(), 0700), 0);  // no saved mapping
  const std::string device = "/tmp/tavrel-no\x1b[2J\nsuch";
  const std::string shown = "/tmp/tavrel-no<1B>[2J<0A>such";
  const std::string configHome =
      std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  const std::string variable = std::getenv("TAVREL_COM1") ? std::getenv("TAVREL_COM1") : "";
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  ::setenv("TAVREL_COM1", device.c_str(), 1);
  const CliRun send = RunCli({"send", "--setting", "K-Type,COM1,9600,7,N,2 ASCII", "run"});
  const CliRun ports = RunCli({"ports"});
  const CliRun named = RunCli(
      {"monitor", "--setting", "K-Type,COM2,9600,7,N,2 ASCII", "--port", device, "--count", "1"});
  ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
  if (variable.empty()) {
    ::unsetenv("TAVREL_COM1");
  } else {
    ::setenv("TAVREL_COM1", variable.c_str(), 1);
  }
  ::rmdir(config.c_str());

  EXPECT_EQ(send.status, 1);
  ASSERT_EQ(Lines(send.err).size(), 2u) << send.err;
  EXPECT_EQ(Lines(send.err)[1], "tavrel-cli: COM1 (" + shown + "): No such file or directory");
  EXPECT_EQ(ports.status, 0);
  EXPECT_EQ(Lines(ports.out).front(), "COM1  " + shown + "  (variable)  not present");
  EXPECT_EQ(named.status, 1);
  ASSERT_EQ(Lines(named.err).size(), 2u) << named.err;
  EXPECT_EQ(Lines(named.err)[1], "tavrel-cli: " + shown + ": No such file or directory");
  for (const CliRun* run : {&send, &ports, &named}) {
    EXPECT_EQ((run->out + run->err).find('\x1b'), std::string::npos) << run->out << run->err;
  }
}

// What must not reach a drive ends before any port opens: a number option without a digit, and
// address 0 (every drive) without --broadcast. A file that fails the check ends diff with status
// 1, as it ends check; after "--" a file may be named like an option.
TEST(CliEndToEnd, UnmeantAddressesAndFilesNamedLikeOptions) {
  KdaFolder folder;
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const std::string good = folder.file("--good.kda", "W: Pr.00-01 [00-01H], C00005\r\n");
  const std::string swapped = folder.file("swapped.kda", "W: Pr.10-11 [00-01H], C00042\r\n");
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string err;    // the start of standard error
    std::string out{};  // the start of standard output
  } rows[] = {
      {"send to an empty address",
       {"send", "--setting", k, "--port", "/dev/null", "--address", "", "run"},
       2,
       "tavrel-cli: --address needs a number, 0..254 for family K\n"},
      {"params write to an empty address",
       {"params", "write", good, "--setting", k, "--port", "/dev/null", "--address="},
       2,
       "tavrel-cli: --address needs a number, 0..255 for family K\n"},
      {"send to address 0 alone",
       {"send", "--setting", k, "--port", "/dev/null", "--address", "0", "run"},
       2,
       "tavrel-cli: --address 0 is every drive on the line of family K: give --broadcast"},
      {"params write to address 0 alone",
       {"params", "write", good, "--setting", k, "--port", "/dev/null", "--address", "0"},
       2,
       "tavrel-cli: --address 0 is every drive on the line of family K: give --broadcast"},
      {"check a file named like an option",
       {"params", "check", "--", good},
       0,
       "",
       good + ": 1 line"},
      {"check a bracket of another parameter",
       {"params", "check", swapped},
       1,
       "",
       swapped + ":1: Incorrect file format! \"W: Pr.10-11 [00-01H], C00042\": Pr.10-11 is at "
                 "[0A-0BH], not [00-01H]\n"},
      {"diff with a file that fails the check",
       {"params", "diff", "--", good, swapped},
       1,
       "tavrel-cli: " + swapped + ":1: Incorrect file format!"},
      {"diff against a drive with a file that fails the check",
       {"params", "diff", swapped, "--setting", "W-Type,COM1,9600,7,N,2 ASCII", "--port",
        "/dev/null"},
       1,
       "tavrel-cli: " + swapped + ":1: Incorrect file format!"},
  };
  for (const auto& row : rows) {
    const CliRun run = RunCli(row.args);
    EXPECT_EQ(run.status, row.status) << row.name << "\n" << run.err;
    EXPECT_EQ(run.err.rfind(row.err, 0), 0u) << row.name << "\n" << run.err;
    EXPECT_EQ(run.out.rfind(row.out, 0), 0u) << row.name << "\n" << run.out;
  }
}

TEST(CliEndToEnd, UsageVersionAndCalc) {
  const CliRun usage = RunCli({"send", "--setting", "J-Type,COM1,9600,7,N,2 ASCII", "jog"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.out, "");
  EXPECT_NE(usage.err.find("family J has no jog"), std::string::npos) << usage.err;
  EXPECT_EQ(RunCli({"--version"}).out, "tavrel-cli 3.1.0.0\n");
  const CliRun crc = RunCli({"calc", "crc", "010300000001"});
  EXPECT_EQ(crc.status, 0);
  EXPECT_EQ(crc.out, "840A\n");
}

// Group 4 of family K: Pr.04-04 and 04-05 take a temporary 0 first in a full write.
std::string KGroup4(int first, int fourth, int fifth) {
  char text[512];
  std::snprintf(text, sizeof text,
                "K: Pr.04-01 [04-01H], C%05d, D00000, M00009, m00000, A00000\r\n"
                "K: Pr.04-04 [04-04H], C%05d, D00000, M00009, m00000, A00000\r\n"
                "K: Pr.04-05 [04-05H], C%05d, D00000, M00009, m00000, A00000\r\n",
                first, fourth, fifth);
  return text;
}

// The Modbus ASCII write requests (function 06) the drive received, as "RRRR=VVVV" in hex.
std::vector<std::string> ReceivedWrites(const DrivesimProcess& sim) {
  std::string received;
  std::istringstream log(sim.logText());
  for (std::string line; std::getline(log, line);) {
    const auto at = line.find(" RX ");
    if (at == std::string::npos) continue;
    std::istringstream bytes(line.substr(at + 4));
    for (std::string hex; bytes >> hex;) received += static_cast<char>(std::stoi(hex, nullptr, 16));
  }
  std::vector<std::string> writes;
  for (std::size_t at = received.find(":0106");
       at != std::string::npos && at + 13 <= received.size(); at = received.find(":0106", at + 1)) {
    writes.push_back(received.substr(at + 5, 4) + "=" + received.substr(at + 9, 4));
  }
  return writes;
}

// Only what differs is written, the temporary value only for the restricted line that differs,
// and read back; the list's values, never those of another file.
TEST(CliEndToEnd, ParamsWriteOnlyTheDifferences) {
  KdaFolder folder;
  DrivesimProcess drive({"--family", "K", "--params", folder.file("d.kda", KGroup4(1, 2, 3))});
  ASSERT_TRUE(drive.started());
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const std::string backup = folder.file("backup.kda", KGroup4(5, 6, 3));

  const CliRun write = RunCli(
      {"params", "write", backup, "--only-differences", "--setting", k, "--port", drive.link()});
  EXPECT_EQ(write.status, 0) << write.err;
  EXPECT_NE(write.err.find("tavrel-cli: Write 2 of 3 parameters to K-Type, COM1, slave address 1?"),
            std::string::npos)
      << write.err;
  EXPECT_NE(write.out.find("2 written, 2 verified\n"), std::string::npos) << write.out;
  EXPECT_EQ(ReceivedWrites(drive),
            (std::vector<std::string>{"0401=0005", "0404=0000", "0404=0006"}));

  // Nothing differs now: nothing is written.
  const CliRun again = RunCli(
      {"params", "write", backup, "--only-differences", "--setting", k, "--port", drive.link()});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(ReceivedWrites(drive).size(), 3u);
}

std::string PdfText(const std::string& path) {
  std::string text;
  FILE* pipe = ::popen(("pdftotext -enc UTF-8 '" + path + "' - 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

// A report of a file compared with the drive, as PDF in both languages, and with another file as
// CSV.
TEST(CliEndToEnd, ParamsReportAsPdfAndCsv) {
  KdaFolder folder;
  DrivesimProcess drive({"--family", "K", "--params", folder.file("d.kda", KGroup4(1, 2, 3))});
  ASSERT_TRUE(drive.started());
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const std::string backup = folder.file("backup.kda", KGroup4(5, 2, 3));
  struct Case {
    const char* name;
    const char* lang;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"English",
       "en",
       {"Parameter report", "K-Type,COM1,9600,7,N,2 ASCII", drive.link(), backup, "3.1.0.0",
        "K: Pr.04-01", "differs", "same", "1 differ · 2 same · 0 only in the file"}},
      {"Chinese", "zh", {"參數報告", "通訊位址", "K: Pr.04-04", "不同", "相同", "1 項不同"}},
  };
  for (const Case& c : cases) {
    const std::string pdf = folder.file(std::string(c.lang) + ".pdf");
    const CliRun run = RunCli({"params", "report", backup, "--setting", k, "--port", drive.link(),
                               "--lang", c.lang, "--out", pdf});
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.err;
    const std::string text = PdfText(pdf);
    for (const std::string& expected : c.expected) {
      EXPECT_NE(text.find(expected), std::string::npos) << c.name << ": " << expected << "\n"
                                                        << text;
    }
  }
  EXPECT_TRUE(ReceivedWrites(drive).empty());

  const std::string csv = folder.file("r.csv");
  const CliRun run =
      RunCli({"params", "report", backup, "--against", folder.file("d.kda"), "--out", csv});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> rows = Lines(ReadFile(csv));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "\xEF\xBB\xBFParameter,Value,File,Mark\r");
  EXPECT_EQ(Fields(rows[1]), (std::vector<std::string>{"K: Pr.04-01", "5", "1", "differs\r"}));
  EXPECT_EQ(Fields(rows[2]), (std::vector<std::string>{"K: Pr.04-04", "2", "2", "same\r"}));
}

// A write killed with SIGKILL after its temporary value went out: the journal remembers it, and
// params recover on the same line (whatever state the killed process left the terminal in) gives
// the drive its own value back, so the drive holds the file again.
TEST(CliEndToEnd, AWriteKilledHalfWayIsRecovered) {
  KdaFolder folder;
  DrivesimProcess sim({"--family", "K"});
  ASSERT_TRUE(sim.started());
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  const std::string group7 = folder.file("group7.kda");
  const CliRun load = RunCli({"params", "load", "--setting", k, "--port", sim.link(), "--fast",
                              "--groups", "7", "--out", group7});
  ASSERT_EQ(load.status, 0) << load.err;
  // Pr.04-04 first with 0, then the group's lines, then Pr.04-04 with its own value.
  std::string text = "K: Pr.04-04 [04-04H], C00003, D00001, M09999, m00000, A00000\r\n";
  for (int round = 0; round < 4; ++round) text += ReadFile(group7);
  const std::string file = folder.file("write.kda", text);

  const CliRun killed = RunCli({"params", "write", file, "--setting", k, "--port", sim.link()},
                               1500, "", 30, SIGKILL);
  EXPECT_EQ(killed.status, -1);
  ASSERT_EQ(Lines(killed.out).front(), "Write data 00000 to Pr.04-04......Succeed") << killed.out;

  const CliRun recovered = RunCli({"params", "recover", "--setting", k, "--port", sim.link()});
  EXPECT_EQ(recovered.status, 0) << recovered.err;
  EXPECT_EQ(recovered.out, "Write data 00003 to Pr.04-04......Succeed\n") << recovered.err;
  EXPECT_NE(recovered.err.find("1 parameter of this drive was left at a temporary value on "),
            std::string::npos)
      << recovered.err;

  const CliRun diff =
      RunCli({"params", "diff", file, "--setting", k, "--port", sim.link(), "--fast"}, 0, "", 60);
  EXPECT_EQ(diff.status, 0) << diff.out << diff.err;
  const CliRun again = RunCli({"params", "recover", "--setting", k, "--port", sim.link()});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "");
}

// ser2net turns a second client away with its own words and closes the connection: that is the
// reason the exchange failed, never an invalid answer of the drive.
TEST(CliEndToEnd, ASecondClientOfADeviceServerIsToldThePortIsInUse) {
  if (Ser2netProcess::Path().empty()) GTEST_SKIP() << "ser2net is not installed";
  DrivesimProcess sim({"--family", "K"});
  ASSERT_TRUE(sim.started());
  Ser2netProcess server(sim.link());
  ASSERT_TRUE(server.started());
  // The first client holds the raw port.
  const int first = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(server.rawPort()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(first, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  const CliRun run = RunCli({"send", "--setting", "K-Type,COM1,9600,7,N,2 ASCII", "--port",
                             server.socketAddress(), "stop"});
  ::close(first);
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.err.find("127.0.0.1:" + std::to_string(server.rawPort()) + ": Port already in use"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.find("invalid"), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find("invalid"), std::string::npos) << run.err;
}

// A server on loopback that takes connections and then never reads a byte, or trickles one
// character a second; it stops when the object goes.
class StubbornServer {
 public:
  explicit StubbornServer(bool trickles) : trickles_(trickles) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~StubbornServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  std::string address() const { return "socket://127.0.0.1:" + std::to_string(port_); }

 private:
  void serve() {
    ::fcntl(listener_, F_SETFL, O_NONBLOCK);
    std::vector<int> clients;
    auto last = std::chrono::steady_clock::now();
    while (!stop_) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client >= 0) clients.push_back(client);
      if (trickles_ && std::chrono::steady_clock::now() - last > std::chrono::seconds(1)) {
        last = std::chrono::steady_clock::now();
        for (const int c : clients) ::send(c, ":", 1, MSG_NOSIGNAL);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const int c : clients) ::close(c);
  }

  bool trickles_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A network port that never answers well ends every exchange at its time-out, and a host name
// that does not resolve ends the command with the reason: nothing waits for ever.
TEST(CliEndToEnd, NetworkPortsThatNeverAnswerEndEachExchangeAtItsTimeOut) {
  const std::string k = "K-Type,COM1,9600,7,N,2 ASCII";
  StubbornServer silent(false);
  StubbornServer trickling(true);
  const struct {
    const char* name;
    std::string port;
    const char* said;  // on standard error
  } rows[] = {
      {"accepts and never reads", silent.address(), ""},
      {"trickles a byte a second", trickling.address(), ""},
      {"a host that does not resolve", "socket://no-such-host.invalid:4001",
       "Host not found: no-such-host.invalid"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CliRun monitor = RunCli({"monitor", "--setting", k, "--port", row.port, "--count", "3",
                                   "--interval", "0.1", "--timeout", "0.3", "--format", "csv"},
                                  0, "", 20);
    EXPECT_EQ(monitor.status, 1) << monitor.out << monitor.err;
    EXPECT_NE(monitor.err.find(row.said), std::string::npos) << monitor.err;
    // Whatever came, no record carries a value.
    for (const std::string& line : Lines(monitor.out)) {
      EXPECT_EQ(line.find(",0.00"), std::string::npos) << line;
    }
  }
}

// A fast write to a drive whose every answer comes in two pieces: the pieces make whole answers,
// so the write reports no failure, and the drive holds every value (read back).
TEST(CliEndToEnd, AFastWriteToADriveThatSplitsItsAnswersReportsNoFailure) {
  KdaFolder folder;
  const std::string w = "W-Type,COM1,9600,8,N,2 RTU";
  const std::string file = folder.file("w.kda");
  {
    DrivesimProcess honest({"--family", "W", "--mode", "rtu"});
    ASSERT_TRUE(honest.started());
    const CliRun load = RunCli({"params", "load", "--setting", w, "--port", honest.link(), "--fast",
                                "--groups", "1,4,7,8", "--out", file},
                               0, "", 60);
    ASSERT_EQ(load.status, 0) << load.err;
  }
  DrivesimProcess split({"--family", "W", "--mode", "rtu", "--split", "30"});
  ASSERT_TRUE(split.started());
  const CliRun write = RunCli({"params", "write", file, "--setting", w, "--port", split.link(),
                               "--fast", "--timeout", "0.5"},
                              0, "", 120);
  EXPECT_EQ(write.status, 0) << write.out << write.err;
  EXPECT_NE(write.err.find(" requests, 0 failed\n"), std::string::npos) << write.err;
  const CliRun diff = RunCli(
      {"params", "diff", file, "--setting", w, "--port", split.link(), "--fast"}, 0, "", 120);
  EXPECT_EQ(diff.status, 0) << diff.out << diff.err;
}

}  // namespace
