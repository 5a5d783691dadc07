// The ways a drive can misbehave on purpose, each checked once against the plain answer.
#include <gtest/gtest.h>

#include "sim/frames.h"

namespace {

// Builds the family's usual configuration through Config and sets only the misbehaviour, so each
// test names just the one fault it checks; family and framing default to K in ASCII.
DriveConfig With(Misbehaviour m, Family family = Family::K, bool rtu = false) {
  DriveConfig c = Config(family, rtu);
  c.misbehaviour = m;
  return c;
}

// The same eleven-register status read (count 000B) used elsewhere, so its plain answer starts
// with 010316.
const Bytes kStatus = AsciiRequest("01032100000B");

TEST(MisbehaviourTest, SilentNeverAnswers) {
  Drive drive(With({.silent = true}));
  EXPECT_TRUE(drive.receive(kStatus, 0).empty());
  EXPECT_TRUE(drive.receive(AsciiRequest("010620000002"), 0).empty());
  // The silent drive still applied the RUN write to 2000h, although neither request got a reply.
  EXPECT_TRUE(drive.model().runCommanded());  // it still hears and obeys
}

TEST(MisbehaviourTest, LateAnswersFallDueLater) {
  Drive drive(With({.lateMs = 700}));
  // Replies fall due at the receive time plus lateMs: 1000 + 700 = 1700. The bytes stay those of
  // an ordinary status answer.
  const std::vector<Reply> replies = drive.receive(kStatus, 1000);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].atMs, 1700);
  EXPECT_EQ(AsciiAnswerHex(replies[0].bytes).substr(0, 6), "010316");
}

// The first piece leaves at the receive time and the second splitPauseMs later. Joined, the two
// pieces equal the plain drive's answer, so splitting changes timing only.
TEST(MisbehaviourTest, SplitAnswersComeInTwoPiecesWithAPause) {
  Drive plain(Config(Family::K));
  Drive split(With({.splitPauseMs = 400}));
  const std::vector<Reply> replies = split.receive(kStatus, 0);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0].atMs, 0);
  EXPECT_EQ(replies[1].atMs, 400);
  // A non-empty first piece shows the answer was really divided, not sent whole as the second
  // piece.
  EXPECT_FALSE(replies[0].bytes.empty());
  EXPECT_EQ(Joined(replies), Joined(plain.receive(kStatus, 0)));
}

// With corruptEvery 2, answers 2 and 4 fail the framing's own checksum check, which reports that
// framing's "bad" text. Answers 1 and 3 must not start with "bad".
TEST(MisbehaviourTest, CorruptsTheChecksumOfEveryNthAnswer) {
  struct {
    Family family;
    bool rtu;
    Bytes request;
    std::string (*check)(const Bytes&);
    const char* bad;
  } framings[] = {
      {Family::K, false, kStatus, AsciiAnswerHex, "bad LRC"},
      {Family::K, true, RtuRequest("01032100000B"), RtuAnswerHex, "bad CRC"},
      {Family::X, false, CharacterRequest("0109"), CharacterAnswerInside, "bad sum"},
  };
  for (const auto& f : framings) {
    SCOPED_TRACE(std::string(1, LetterOf(f.family)) + (f.rtu ? " RTU" : ""));
    // A fresh drive per framing restarts the answer count, so n matches the drive's own count.
    Drive drive(With({.corruptEvery = 2}, f.family, f.rtu));
    for (int n = 1; n <= 4; ++n) {
      const std::string result = f.check(Joined(drive.receive(f.request, 0)));
      if (n % 2 == 0) {
        EXPECT_EQ(result, f.bad) << n;
      } else {
        // rfind("bad", 0) only finds "bad" at the start, so anything other than 0 means the
        // checker did not report a bad frame.
        EXPECT_NE(result.rfind("bad", 0), 0u) << n;
      }
    }
  }
}

// Every second answer differs from the plain one in exactly one bit, anywhere in the frame; over
// many answers the flips reach the frame characters as well as the checksum and the data.
TEST(MisbehaviourTest, FlipsOneRandomBitInEveryNthAnswer) {
  Drive plain(Config(Family::X));
  // The fixed seed makes the flipped positions repeat from run to run, so 400 answers hit the same
  // bytes every time.
  Drive drive(With({.flipBitEvery = 2, .seed = 7}, Family::X));
  const Bytes request = CharacterRequest("0109");
  const Bytes good = Joined(plain.receive(request, 0));
  std::vector<bool> positionHit(good.size(), false);
  for (int n = 1; n <= 400; ++n) {
    const Bytes answer = Joined(drive.receive(request, 0));
    // A flip never changes the length, which lets the loop compare byte by byte.
    ASSERT_EQ(answer.size(), good.size());
    int bitsChanged = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
      const int diff = answer[i] ^ good[i];
      // XOR leaves set only the differing bits, and popcount counts them. For example 0x41 against
      // 0x43 gives 0x02, one bit.
      bitsChanged += __builtin_popcount(static_cast<unsigned>(diff));
      if (diff != 0) positionHit[i] = true;
    }
    EXPECT_EQ(bitsChanged, n % 2 == 0 ? 1 : 0) << n;
  }
  EXPECT_TRUE(positionHit.front());           // the STX
  EXPECT_TRUE(positionHit[good.size() - 3]);  // the ETX
  EXPECT_TRUE(positionHit.back());            // the sum
}

TEST(MisbehaviourTest, GarbageReplacesTheAnswer) {
  Drive plain(Config(Family::K));
  // Garbage keeps the plain answer's length but does not begin with ':', so it cannot be taken for
  // an ASCII frame.
  Drive drive(With({.garbage = true}));
  const Bytes answer = Joined(drive.receive(kStatus, 0));
  const Bytes good = Joined(plain.receive(kStatus, 0));
  EXPECT_EQ(answer.size(), good.size());
  EXPECT_NE(answer, good);
  EXPECT_NE(answer.front(), ':');
}

TEST(MisbehaviourTest, StrictLineHearsOnlyItsOwnSettings) {
  Drive drive(With({.strictLine = true}));  // 9600, 7 N 2
  struct {
    const char* what;
    LineSettings line;
    bool hears;
  } lines[] = {
      {"own settings", {9600, 2, false}, true},
      {"other baud", {19200, 2, false}, false},
      {"one stop bit", {9600, 1, false}, false},
      {"odd parity", {9600, 2, true}, false},
  };
  // The third argument gives the line settings the request was sent with. Any reply counts as the
  // drive having heard it.
  for (const auto& l : lines)
    EXPECT_EQ(!drive.receive(kStatus, 0, &l.line).empty(), l.hears) << l.what;
  Drive lenient(Config(Family::K));  // without the option any line will do
  const LineSettings other{19200, 1, true};
  EXPECT_FALSE(lenient.receive(kStatus, 0, &other).empty());
}

}  // namespace
