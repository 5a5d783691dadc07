// Fast exchange's deadlines in virtual time: quiet gap, time-out from the end of the request,
// turnaround, giving way.
#include "comm/fast_pacing.h"

#include <gtest/gtest.h>

#include "comm/line_time.h"
#include "support/fake_serial_port.h"

namespace {

// Builds port settings from a baud rate and a character format; any field it does not set keeps
// PortSettings' default.
PortSettings Line(int baud, int dataBits, ParityKind parity, int stopBits) {
  PortSettings port;
  port.Baud = baud;
  port.DataBits = dataBits;
  port.Parity = parity;
  port.StopBits = stopBits;
  return port;
}

// A port on the given line, whose settings the pacing reads.
struct PortOn : FakeSerialPort {
  // Copies the line into the fake port's settings, so a FastPacing built on this port reads that
  // baud rate and format.
  explicit PortOn(const PortSettings& line) { settings() = line; }
};

TEST(FastPacing, CharacterTimeCountsEveryBitOfTheFormat) {
  struct Row {
    const char* what;
    PortSettings port;
    double characterMs;
    std::int64_t seventeenCharactersMs;
  };
  // A character is one start bit plus its data, parity and stop bits, so 7N2 is 1+7+0+2 = 10 bits
  // and 8O1 is 11. WireMs rounds up: 17 × 10 / 9.6 ≈ 17.7 gives 18, and 17 × 10 / 38.4 ≈ 4.4 gives
  // 5.
  const Row rows[] = {
      {"7N2 at 9600", Line(9600, 7, ParityKind::None, 2), 10 / 9.6, 18},
      {"8O1 at 4800", Line(4800, 8, ParityKind::Odd, 1), 11 / 4.8, 39},
      {"8E1 at 19200", Line(19200, 8, ParityKind::Even, 1), 11 / 19.2, 10},
      {"8N1 at 38400", Line(38400, 8, ParityKind::None, 1), 10 / 38.4, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_NEAR(CharacterMs(row.port), row.characterMs, 1e-9);
    EXPECT_EQ(WireMs(17, row.port), row.seventeenCharactersMs);
  }
}

TEST(FastPacing, TheTimeOutCountsFromTheEndOfTheRequest) {
  const PortOn port(Line(9600, 7, ParityKind::None, 2));
  FastPacing pacing({}, port);
  pacing.advanceTo(1000);
  pacing.requestSent({.characters = 17});  // on the line until 1018
  // The interval of 5 counts as 500 ms from 1018, not from 1000, so the wait ends exactly at 1518.
  pacing.advanceTo(1517);
  EXPECT_FALSE(pacing.waitOver(5));
  EXPECT_EQ(pacing.nextDeadline(true, false, 5, 4), 1518);
  pacing.advanceTo(1518);
  EXPECT_TRUE(pacing.waitOver(5));
}

TEST(FastPacing, AQuietGapIsThreeAndAHalfCharactersAndNeverUnderTwoMs) {
  struct Row {
    const char* what;
    PortSettings port;
    std::int64_t gapMs;
  };
  // At 9600, 8N2 is 11 bits, about 1.146 ms a character, and 3.5 characters come to about 4.01 ms,
  // rounded up to 5. At 38400, 8N1 gives about 0.91 ms, so the 2 ms floor applies.
  const Row rows[] = {
      {"9600: 3.5 × 1.15 ms", Line(9600, 8, ParityKind::None, 2), 5},
      {"38400: the 2 ms floor", Line(38400, 8, ParityKind::None, 1), 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const PortOn port(row.port);
    FastPacing pacing({}, port);
    pacing.advanceTo(0);
    pacing.requestSent({.characters = 8});
    pacing.advanceTo(30);
    EXPECT_FALSE(pacing.quietGapOver());  // nothing received: no gap to end
    pacing.charactersReceived();
    EXPECT_FALSE(pacing.quietGapOver());  // received since the last advance: not yet timed
    pacing.advanceTo(31);                 // the characters count as arrived now
    EXPECT_EQ(pacing.nextDeadline(true, false, 5, 4), 31 + row.gapMs);
    // The gap is timed from 31, the advance after the characters were noted, so one millisecond
    // short of the deadline the gap is not yet over.
    pacing.advanceTo(31 + row.gapMs - 1);
    EXPECT_FALSE(pacing.quietGapOver());
    pacing.advanceTo(31 + row.gapMs);
    EXPECT_TRUE(pacing.quietGapOver());
  }
}

TEST(FastPacing, TheNextRequestWaitsTheTurnaroundAndGivingWayLastsATick) {
  const PortOn port(Line(9600, 7, ParityKind::None, 2));
  // The first setting, 3, is the turnaround in ms: an exchange ended at 200 lets the next request
  // go at 203.
  FastPacing pacing({3, 50}, port);
  pacing.advanceTo(200);
  pacing.exchangeEnded();
  EXPECT_FALSE(pacing.turnaroundOver());
  EXPECT_EQ(pacing.nextDeadline(false, false, 5, 4), 203);
  pacing.advanceTo(203);
  EXPECT_TRUE(pacing.turnaroundOver());

  pacing.gaveWay();
  EXPECT_TRUE(pacing.givingWay());
  pacing.advanceTo(203 + FastPacing::kGiveWayMs);
  EXPECT_FALSE(pacing.givingWay());
  // Time never goes back.
  pacing.advanceTo(100);
  EXPECT_EQ(pacing.nowMs(), 203 + FastPacing::kGiveWayMs);
}

}  // namespace
