// A network port's reasons in the program's words, and how a window shows them: a server that
// refused or did not answer is no busy port, and its reason is said once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/exchange.h"
#include "comm/network_failure.h"
#include "core/program.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

// The second argument selects the language, 0 English and 1 Chinese; the number field gives the
// seconds of the no-answer sentence, and kind Other prints the system's text after the place,
// identical in both languages.
TEST(NetworkFailure, EachReasonInItsOwnWordsInBothLanguages) {
  struct Row {
    const char* name;
    NetworkFailure failure;
    const char* english;
    const char* chinese;
  };
  const Row rows[] = {
      {"refused",
       {NetworkFailureKind::Refused, "127.0.0.1:4001", 0, ""},
       "Connection refused: 127.0.0.1:4001",
       "連線被拒絕: 127.0.0.1:4001"},
      {"no answer",
       {NetworkFailureKind::NoAnswer, "10.0.0.5:4001", 2, ""},
       "No answer from 10.0.0.5:4001 within 2 s",
       "10.0.0.5:4001 在 2 秒內沒有回應"},
      {"closed by the server",
       {NetworkFailureKind::ClosedByServer, "", 0, ""},
       "Connection closed by the server",
       "伺服器已關閉連線"},
      {"host not found",
       {NetworkFailureKind::HostNotFound, "gateway.plant", 0, ""},
       "Host not found: gateway.plant",
       "找不到主機: gateway.plant"},
      {"the system's words",
       {NetworkFailureKind::Other, "192.0.2.1:4001", 0, "Network unreachable"},
       "192.0.2.1:4001: Network unreachable",
       "192.0.2.1:4001: Network unreachable"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NetworkFailureText(row.failure, 0), row.english);
    EXPECT_EQ(NetworkFailureText(row.failure, 1), row.chinese);
  }
}

// An IPv6 host is bracketed so its colons stay apart from the port; a control character shows as
// its hex code in angle brackets, 1Bh as <1B>.
TEST(NetworkFailure, AddressesAreNamedAsHostAndPort) {
  EXPECT_EQ(NetworkWhereText({NetworkScheme::Rfc2217, "10.0.0.5", 4001}), "10.0.0.5:4001");
  EXPECT_EQ(NetworkWhereText({NetworkScheme::ModbusTcp, "::1", 502}), "[::1]:502");
  EXPECT_EQ(NetworkWhereText({NetworkScheme::Socket, "a\x1b", 1}), "a<1B>:1");
}

// A port that cannot open, held by another program or on a server that cannot be reached.
class RefusingPort : public FakeSerialPort {
 public:
  // Unreachable only while opening is also refused, so the flag alone leaves an open port
  // untouched.
  bool lineUnreachable() const override { return unreachable && refuseOpen; }
  // Whatever the test put in lost, empty until then.
  std::string lineLost() const override { return lost; }
  bool unreachable = false;
  std::string lost;
};

// A held port shows the busy text and then the reason; an unreachable server shows only the
// reason, and a reason already said when the line was lost is not repeated for it, though a held
// port repeats it.
TEST(NetworkFailure, AnUnreachableServerIsNoBusyPortAndItsReasonIsSaidOnce) {
  struct Row {
    const char* name;
    bool unreachable;
    bool exchangeBeforeLostTheLine;
    std::vector<std::string> shown;
  };
  const std::string reason = "COM1: Connection refused: 127.0.0.1:4001";
  const Row rows[] = {
      {"held by another program", false, false, {"busy!", reason}},
      {"held, after the line was lost", false, true, {reason, "busy!", reason}},
      {"server unreachable", true, false, {reason}},
      {"server unreachable, after the exchange said so", true, true, {reason}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Program program;
    RecordingSink sink;
    program.setMessageSink(&sink);
    RefusingPort port;
    port.unreachable = row.unreachable;
    Exchange exchange(program, port);
    if (row.exchangeBeforeLostTheLine) {
      ASSERT_EQ(exchange.begin(), Exchange::Opening::Opened);
      ASSERT_TRUE(exchange.send("010302000001"));
      port.lost = reason;
      port.close();
      // Steps the wait until it stops Waiting, so the lost line's reason reaches the sink before
      // the reopen.
      while (exchange.countWaitTick(5) == Exchange::Wait::Waiting) {
      }
    }
    // The reopen fails with the same reason text, so the sink shows whether it is said once or
    // twice.
    port.refuseOpen = true;
    port.openFailureText = reason;
    ASSERT_EQ(exchange.begin(), Exchange::Opening::PortBusy);
    // Asked after every refusal; whether the busy text appears depends on the port's reachability.
    exchange.showPortBusy("busy!");
    EXPECT_EQ(sink.lines, row.shown);
  }
}

}  // namespace
