/*
 * Tests the monitor, send and detect sessions without a real serial line. Each test parses a
 * command line, builds the session on a FakeSerialPort with string streams for its output and
 * error text, and calls tick() over and over as the session's timer would. After each tick a Drive
 * function may answer the request just written, and its answer arrives on the port before the next
 * tick. The Monitor, Send and Detect helpers gather the printed text, the exit status and the tick
 * or probe counts into small records that the assertions read.
 */
#include "cli/cli_sessions.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>

#include "cli/detect_session.h"
#include "cli/escaped_text.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"

namespace {

using Drive = std::function<std::optional<Bytes>(const std::string& written)>;

// If the arguments do not parse, the current test fails with the parser's own error text. A
// default CliCommand is still returned, so the calling helper can go on without crashing.
CliCommand Parse(const std::vector<std::string>& args) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  EXPECT_TRUE(parsed.command) << parsed.error;
  return parsed.command.value_or(CliCommand{});
}

// Ticks a session as its timer would, with a drive that answers each request before the next
// tick; gives up after `limit` ticks.
template <typename Session>
int TickUntilFinished(Session& session, FakeSerialPort& port, const Drive& drive, int limit) {
  // Returns the number of ticks spent. A session that never finishes returns exactly `limit`,
  // which the callers can compare against.
  int ticks = 0;
  while (!session.finished() && ticks < limit) {
    // The count is taken before the tick, so only a request written on this very tick gets an
    // answer. A tick that writes nothing, while waiting or pacing, gets none.
    const std::size_t before = port.written.size();
    session.tick();
    ++ticks;
    // A null drive never answers. This is how the tests bring about a time-out.
    if (port.written.size() > before && drive) {
      const Bytes& last = port.written.back();
      if (auto answer = drive(std::string(last.begin(), last.end()))) port.arrive(*answer);
    }
  }
  return ticks;
}

// Answers every request with the same status block and ignores the request text. In the CSV test,
// 6000 is printed as Fcom 60.00, 1234 as Fout 12.34, 56 as Cout 0.56, and a status of 0x001B
// appears as AMDState 001BH.
Drive KStatus(std::uint16_t status) {
  return [status](const std::string&) -> std::optional<Bytes> {
    return AsciiFrame(StatusRegisters({0, status, 6000, 1234, 56}, 11));
  };
}

// Because getline drops the final newline, a text ending in "\n" gives exactly its lines with no
// empty last one. An empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The K family setting shared by the monitor and send tests. The port it names is only parsed,
// because every session here talks to the fake port.
const std::string kK = "K-Type,COM1,9600,7,N,2 ASCII";

struct MonitorRun {
  std::string out, err;
  int status = -1;
  int ticks = 0;
};

// The clock function returns t1, t2, … on each call, so the time column of each record shows the
// order of the records. The 1000-tick limit keeps a session that never finishes from hanging the
// test.
MonitorRun Monitor(const std::vector<std::string>& options, const Drive& drive,
                   bool refuseOpen = false) {
  std::vector<std::string> args = {"monitor", "--setting", kK};
  args.insert(args.end(), options.begin(), options.end());
  const CliCommand command = Parse(args);
  FakeSerialPort port;
  port.refuseOpen = refuseOpen;
  std::ostringstream out, err;
  int stamp = 0;
  MonitorSession session(command.monitor, port, out, err,
                         [&stamp] { return "t" + std::to_string(++stamp); });
  MonitorRun run;
  run.ticks = TickUntilFinished(session, port, drive, 1000);
  run.out = out.str();
  run.err = err.str();
  run.status = session.exitStatus();
  return run;
}

TEST(MonitorSession, CsvRecordsAtTheWindowsCadenceWithTheWindowsTexts) {
  const MonitorRun run = Monitor({"--count", "3", "--format", "csv"}, KStatus(0x001B));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  // The header line, then one line for each of the three records asked for with --count.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "time,ErrNum,AMDState,Fcom,Fout,Cout,VDCB,Vout,MultiStep,PLCStep,PLCTime,Counter,RUN,"
            "STOP,FWD,REV,JOG,EXT,PU,error");
  EXPECT_EQ(lines[1],
            "t1,0,001BH,60.00,12.34,0.56,0,0.00,0,0,0,0,red,white,white,red,white,white,white,");
  EXPECT_EQ(lines[3],
            "t3,0,001BH,60.00,12.34,0.56,0,0.00,0,0,0,0,red,white,white,red,white,white,white,");
  // The first request on the first tick, then one every sixth tick; the third answer completes on
  // the tick after its request.
  EXPECT_EQ(run.ticks, 1 + 6 + 6 + 1);
}

TEST(MonitorSession, BlinkingLampsAreNamedAtTheAnswer) {
  // Starting (RUN blinks) while changing to reverse (REV blinks).
  const MonitorRun run = Monitor({"--count", "1"}, KStatus(0x0009));
  EXPECT_NE(run.out.find("RUN=blinking STOP=red FWD=red REV=blinking JOG=white"), std::string::npos)
      << run.out;
}

TEST(MonitorSession, TimeOutIsARecordWithItsErrorLineAndFailsTheRun) {
  // Counted with a post-increment, so only the first call sees 0 and gets the status block. Every
  // later request goes unanswered and times out.
  int answered = 0;
  const Drive firstOnly = [&answered](const std::string& w) -> std::optional<Bytes> {
    if (answered++ > 0) return std::nullopt;
    return KStatus(0)(w);
  };
  const MonitorRun run = Monitor({"--count", "2", "--format", "json", "--lang", "zh"}, firstOnly);
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  // The first record was read successfully, so its error field is empty.
  EXPECT_NE(lines[0].find("\"error\":\"\"}"), std::string::npos) << lines[0];
  // The labels keep 12.34, but nothing was read: the record has no values; the error line is in
  // the chosen language.
  EXPECT_NE(lines[0].find("\"Fout\":\"12.34\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"Fout\":null"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("\"error\":\"時間終止!!交流馬達驅動器無反應!!\"}"), std::string::npos)
      << lines[1];
}

TEST(MonitorSession, BusyPortStopsTheRunWithTheWindowsMessage) {
  // refuseOpen makes the open fail. The run then stops before writing any record, with the message
  // on the error stream.
  const MonitorRun run = Monitor({"--format", "csv"}, KStatus(0), true);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tavrel-cli: The Com Port selected is busy, state monitor stopped!\n");
}

TEST(MonitorSession, ExceptionAnswerIsRecordedAndFailsTheRun) {
  const MonitorRun run =
      Monitor({"--count", "1", "--format", "csv"}, [](const std::string&) -> std::optional<Bytes> {
        // Address 1, then function 0x83: the read function 0x03 with its high bit set, which is
        // the Modbus exception form. The exception code is 2.
        return AsciiFrame(Bytes{0x01, 0x83, 0x02});
      });
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  // The text holds a comma, so the field is quoted and the columns stay the same; the cells of
  // values and lamps are empty, as nothing was read.
  EXPECT_EQ(lines[1],
            "t1,,,,,,,,,,,,,,,,,,,\"Communicaton Error!!! Error Code=2, Illegal data address\"");
}

TEST(MonitorSession, InterruptEndsTheRunAfterTheRecordsWritten) {
  // No --count is given, so the session does not finish on its own. Only the interrupt can end it.
  const CliCommand command = Parse({"monitor", "--setting", kK});
  FakeSerialPort port;
  std::ostringstream out, err;
  MonitorSession session(command.monitor, port, out, err, [] { return "t"; });
  const Drive drive = KStatus(0);
  // Requests go out on ticks 1, 7, 13 and 19, and each completes on the next tick (2, 8, 14 and
  // 20). So 20 ticks give exactly the four records checked below.
  TickUntilFinished(session, port, drive, 20);
  EXPECT_FALSE(session.finished());
  EXPECT_EQ(session.records(), 4);
  // The interrupt ends the session at once. The status stays 0 because the records already written
  // were all good.
  session.interrupt();
  EXPECT_TRUE(session.finished());
  EXPECT_EQ(session.exitStatus(), 0);
}

struct SendRun {
  std::string out, err;
  int status = -1;
  std::vector<std::string> written;
};

// Unlike Monitor, hitting the 100-tick limit here fails the test. Each frame written to the port
// is copied into a string, so the checks can use substr and find on it.
SendRun Send(const std::string& setting, const std::vector<std::string>& action, const Drive& drive,
             bool refuseOpen = false) {
  std::vector<std::string> args = {"send", "--setting", setting};
  args.insert(args.end(), action.begin(), action.end());
  const CliCommand command = Parse(args);
  FakeSerialPort port;
  port.refuseOpen = refuseOpen;
  std::ostringstream out, err;
  SendSession session(command.send, port, out, err);
  const int ticks = TickUntilFinished(session, port, drive, 100);
  EXPECT_LT(ticks, 100);
  SendRun run{out.str(), err.str(), session.exitStatus(), {}};
  for (const Bytes& w : port.written) run.written.emplace_back(w.begin(), w.end());
  return run;
}

Drive Echo() {
  // Sends the request back as its own answer. For the write commands tested here, the verdict
  // counts that as Succeed.
  return [](const std::string& w) -> std::optional<Bytes> { return Chars(w); };
}

TEST(SendSession, PrintsRequestAnswerAndVerdict) {
  const SendRun run = Send(kK, {"run"}, Echo());
  EXPECT_EQ(run.status, 0);
  // The carriage return and line feed of the frame are printed as escaped text, followed by a real
  // newline.
  EXPECT_EQ(run.out,
            "request: :010620000002D7\\r\\n\n"
            "answer:  :010620000002D7\\r\\n\n"
            "verdict: Succeed\n");
  EXPECT_EQ(run.written.size(), 1u);
}

TEST(SendSession, FrequencyIsWrittenOnce) {
  const SendRun run = Send(kK, {"freq", "12.34"}, Echo());
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.written.size(), 1u);
  // 12.34 is sent as 1234, which is 0x04D2. So after address 01 and function 06, the frame carries
  // register 2001 and then the value 04D2.
  EXPECT_EQ(run.written[0].substr(0, 13), ":0106200104D2");
}

TEST(SendSession, GRunCarriesTheGivenFrequency) {
  const SendRun run = Send("G-Type,COM1,4800,8,O,1 RTU", {"--freq", "12.5", "fwd-run"}, Echo());
  ASSERT_EQ(run.written.size(), 1u);
  EXPECT_NE(run.written[0].find("0125"), std::string::npos) << EscapeText(run.written[0]);
}

TEST(SendSession, FailuresEndWithStatusOne) {
  const SendRun exception =
      Send(kK, {"raw", "010399990001"}, [](const std::string&) -> std::optional<Bytes> {
        return AsciiFrame(Bytes{0x01, 0x83, 0x02});
      });
  EXPECT_EQ(exception.status, 1);
  EXPECT_NE(exception.out.find("verdict: Communicaton Error!!! Error Code=2, Illegal data address"),
            std::string::npos);

  // With no drive nothing ever arrives. The answer line stays empty and the verdict is the
  // time-out text.
  const SendRun silent = Send(kK, {"stop"}, nullptr);
  EXPECT_EQ(silent.status, 1);
  EXPECT_NE(silent.out.find("answer:  \n"), std::string::npos);
  EXPECT_NE(silent.out.find("verdict: Time out error!! No response from AC Driver!!"),
            std::string::npos);

  // The busy port is reported on the error stream only. Standard output gets no request line at
  // all.
  const SendRun busy = Send(kK, {"stop"}, Echo(), true);
  EXPECT_EQ(busy.status, 1);
  EXPECT_EQ(busy.out, "");
  EXPECT_EQ(busy.err,
            "tavrel-cli: The Com Port selected is busy, command message can't transmit!\n");

  // A typed request too long for its frame is refused before anything opens, in every family.
  for (const auto& [setting, request] : std::vector<std::pair<std::string, std::string>>{
           {"X-Type,COM1,9600,7,N,2 ASCII", "\\x0201" + std::string(120000, '0') + "\\x03"},
           {"G-Type,COM1,4800,8,O,1 RTU", "Q" + std::string(120000, '0')},
           {"K-Type,COM1,9600,8,N,2 RTU", std::string(122, '0')}}) {
    const ParsedCommandLine parsed =
        ParseCommandLine({"send", "--setting", setting, "raw", request});
    EXPECT_FALSE(parsed.command) << setting;
    EXPECT_EQ(parsed.error, "the request is too long for its frame") << setting;
  }
}

TEST(SendSession, XQErrorAnswerIsFollowedByTheResetAsInTheWindow) {
  int n = 0;
  const SendRun run = Send("X-Type,COM1,9600,7,N,2 ASCII", {"fwd-run"},
                           [&n](const std::string& w) -> std::optional<Bytes> {
                             // The first answer is the error frame. Every later request, which
                             // here is only the reset, is echoed and so accepted.
                             if (n++ > 0) return Chars(w);  // the reset is accepted
                             // The error form of command 11: 8 added to its first digit.
                             return XQFrame(
                                 "\x02"
                                 "0191\x03");
                           });
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.written.size(), 2u);
  // The string literal is split so that the hex escape stops after two digits. Written as one
  // literal, "\x020116", the escape would take in every hex digit that follows.
  EXPECT_EQ(run.written[1].substr(0, 5),
            "\x02"
            "0116");
  const std::vector<std::string> lines = Lines(run.out);
  // Three lines (request, answer, verdict) for the failed command, then three more for the reset
  // that follows it.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "verdict: Communicaton Error!!!");
  EXPECT_EQ(lines[5], "verdict: Succeed");
}

}  // namespace

namespace {

// probes counts every frame the session wrote to the fake port.
struct DetectRun {
  std::string out, err;
  int status = -1;
  int probes = 0;
};

// A family W drive at address 7 answering 7,N,2 ASCII at 19200 baud, seen through the fake port's
// line settings; `lateByProbes` later: its answer comes as that many probes more go out.
DetectRun Detect(const std::vector<std::string>& options, bool refuseOpen = false,
                 int interruptAfter = 0, int lateByProbes = 0) {
  std::vector<std::string> args = {"detect", "--family", "W"};
  args.insert(args.end(), options.begin(), options.end());
  const CliCommand command = Parse(args);
  FakeSerialPort port;
  port.refuseOpen = refuseOpen;
  std::ostringstream out, err;
  DetectSession session(command.detect, port, out, err);
  // -1 means the matching probe has not been seen yet. Once it has, this counts the probes that
  // follow, and the answer is returned in reply to the lateByProbes-th of them. With a lag of 1,
  // probe 7 matches and gets silence, and probe 8 receives the answer.
  int probesSinceAsked = -1;
  const Drive drive = [&port, &probesSinceAsked,
                       lateByProbes](const std::string& written) -> std::optional<Bytes> {
    const Bytes answer = AsciiFrame({0x07, 0x03, 0x02, 0x00, 0x00});
    if (probesSinceAsked >= 0 && ++probesSinceAsked == lateByProbes) return answer;
    // The drive looks at the line settings the session last applied to the fake port, and at the
    // frame's ":07" start. Any other baud rate, the RTU protocols and any other address all get
    // silence.
    const PortSettings& line = port.settings();
    if (line.Baud != 19200 || line.DataBits != 7 || line.Parity != ParityKind::None ||
        written.rfind(":07", 0) != 0) {
      return std::nullopt;
    }
    if (lateByProbes == 0) return answer;
    probesSinceAsked = 0;
    return std::nullopt;
  };
  // To interrupt, the session runs interruptAfter ticks, is interrupted, and is then ticked on to
  // its end like any other run.
  if (interruptAfter > 0) {
    TickUntilFinished(session, port, drive, interruptAfter);
    session.interrupt();
  }
  TickUntilFinished(session, port, drive, 100000);
  DetectRun run;
  run.out = out.str();
  run.err = err.str();
  run.status = session.exitStatus();
  run.probes = static_cast<int>(port.written.size());
  return run;
}

TEST(DetectSession, PrintsEveryAnsweringCombinationAsTheWindowsResultBlock) {
  const DetectRun run = Detect({"--baud", "all", "--protocol", "all", "--address", "7"});
  // 24 probes: four baud rates times the six protocols (0) to (5). Probe 13 is the first protocol
  // at the third rate, 19200.
  EXPECT_EQ(run.probes, 24);
  EXPECT_EQ(run.status, 0);
  // The block, then a line ready for the next command.
  EXPECT_EQ(run.out,
            "--------------Auto-detect succeed\nBaudrate=19200\nProtocol=(0)7,N,2 ASCII\n"
            "Slave address=7\n"
            "--setting \"W-Type,COM1,19200,7,N,2 ASCII\" --address 7\n");
  const std::vector<std::string> progress = Lines(run.err);
  ASSERT_EQ(progress.size(), 27u);  // 24 probes, the continue text, the end text, the time taken
  // Each probe's line ends with the time the rest may take, counting the probe going out.
  EXPECT_EQ(progress.front(), "tavrel-cli: [1/24] 4800--(0)7,N,2 ASCII--7...... about 17 s left");
  EXPECT_EQ(progress[12], "tavrel-cli: [13/24] 19200--(0)7,N,2 ASCII--7...... about 8 s left");
  EXPECT_EQ(progress[13], "tavrel-cli: --------------Continue detect......");
  EXPECT_EQ(progress[24], "tavrel-cli: [24/24] 38400--(5)8,O,1 RTU--7...... about 1 s left");
  EXPECT_EQ(progress[25], "tavrel-cli: --------------Auto detect end");
  EXPECT_EQ(progress.back(), "tavrel-cli: Took 16 s · finished after 24 of 24 probes");
}

TEST(DetectSession, JsonGivesOneObjectPerResult) {
  const DetectRun run =
      Detect({"--baud", "19200", "--protocol", "all", "--address", "7", "--format", "json"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "{\"baud\":19200,\"protocol\":\"(0)7,N,2 ASCII\",\"setting\":\"W-Type,COM1,19200,7,N,2 "
            "ASCII\",\"address\":7,\"answerValid\":true}\n");
}

TEST(DetectSession, ALateAnswerIsPrintedAtTheAddressItNamesWithItsLag) {
  // Probe 7 at tick 50, probe 8 at tick 57, the answer taken at tick 58.
  const DetectRun json =
      Detect({"--baud", "19200", "--address", "all", "--format", "json"}, false, 0, 1);
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out,
            "{\"baud\":19200,\"protocol\":\"(0)7,N,2 ASCII\",\"setting\":\"W-Type,COM1,19200,7,N,"
            "2 ASCII\",\"address\":7,\"answerValid\":true,\"lateMs\":800}\n");

  // The addresses are probed in order, so address 7 is again the matching probe. Its answer now
  // comes two probes later, and --first stops the run after 10 probes.
  const DetectRun text = Detect({"--baud", "19200", "--address", "all", "--first"}, false, 0, 2);
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.probes, 10);
  EXPECT_EQ(text.out,
            "--------------Auto-detect succeed\nBaudrate=19200\nProtocol=(0)7,N,2 ASCII\n"
            "Slave address=7 (answered late, 1500 ms: raise the time-out)\n"
            "--setting \"W-Type,COM1,19200,7,N,2 ASCII\" --address 7\n");
}

TEST(DetectSession, NoAnswerBusyPortAndInterruptEndWithTheirStatus) {
  // The default address is 1, so no request starts with ":07" and every probe goes unanswered.
  const DetectRun none = Detect({"--baud", "all", "--lang", "zh"});  // address 1: silent
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("tavrel-cli: --------------自動偵測失敗!\n"), std::string::npos)
      << none.err;

  // When the port cannot be opened, the status is 2 rather than 1, and no probe is written.
  const DetectRun busy = Detect({}, true);
  EXPECT_EQ(busy.status, 2);
  EXPECT_EQ(busy.probes, 0);
  EXPECT_NE(busy.err.find("The Com Port selected has been used! Auto-detect stopped."),
            std::string::npos)
      << busy.err;

  const DetectRun stopped = Detect({"--baud", "all", "--protocol", "all"}, false, 20);
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.probes, 3);
  EXPECT_NE(stopped.err.find("Auto detect end"), std::string::npos);
  EXPECT_NE(stopped.err.find("tavrel-cli: Took 1.9 s · stopped by the user after 3 of 24 probes\n"),
            std::string::npos)
      << stopped.err;
}

TEST(DetectSession, FirstEndsAtTheFirstCombinationThatAnswers) {
  const DetectRun run = Detect({"--baud", "all", "--protocol", "all", "--address", "7", "--first"});
  EXPECT_EQ(run.status, 0);
  // Two baud rates of six protocols each are tried first, so 19200 with protocol (0) is probe 2 ×
  // 6 + 1 = 13.
  EXPECT_EQ(run.probes, 13);  // 19200 baud with the first entry
  EXPECT_EQ(run.out,
            "--------------Auto-detect succeed\nBaudrate=19200\nProtocol=(0)7,N,2 ASCII\n"
            "Slave address=7\n"
            "--setting \"W-Type,COM1,19200,7,N,2 ASCII\" --address 7\n");
  const std::vector<std::string> progress = Lines(run.err);
  ASSERT_EQ(progress.size(), 15u);  // 13 probes, the end text, how long and how far
  EXPECT_EQ(progress[13], "tavrel-cli: --------------Auto detect end");
  EXPECT_EQ(progress[14],
            "tavrel-cli: Took 8.5 s · stopped at the first answer after 13 of 24 probes");
}

}  // namespace
