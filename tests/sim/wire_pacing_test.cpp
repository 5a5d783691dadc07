// The simulator's wire speed: requests arrive and answers leave one character time (10 bits of
// the baud rate) after another, the answer a turnaround after its request has arrived.
#include "sim/wire_pacing.h"

#include <gtest/gtest.h>

#include "sim/frames.h"

namespace {

TEST(WirePacing, RequestsArriveAfterTheirWireTimeAndQueueBehindEachOther) {
  WirePacing line(9600, 0);
  EXPECT_NEAR(line.characterMs(), 1.0417, 0.0001);
  EXPECT_EQ(line.arrival(17, 100), 118);  // 17.7 ms on the line
  // Written while the first is still on the line: it follows it.
  EXPECT_EQ(line.arrival(17, 105), 136);
  // Written after a pause: from then on.
  EXPECT_EQ(line.arrival(1, 1000), 1002);
}

TEST(WirePacing, AnswersGoOutCharacterByCharacterAfterTheTurnaround) {
  WirePacing line(19200, 3);
  const Bytes answer = TextBytes(":010302000AF0\r\n");
  const std::vector<Reply> paced = line.pace({{100, answer}, {100, TextBytes("ab")}});
  ASSERT_FALSE(paced.empty());
  EXPECT_EQ(Joined(paced), Bytes(TextBytes(":010302000AF0\r\nab")));
  EXPECT_EQ(paced.front().atMs, 104);  // 103 ms plus one character of 0.52 ms
  // 17 characters of 0.52 ms from 103 ms; the second reply waits for the first.
  EXPECT_EQ(paced.back().atMs, 112);
  for (std::size_t i = 1; i < paced.size(); ++i) EXPECT_LT(paced[i - 1].atMs, paced[i].atMs);
}

TEST(WirePacing, ADriveAtWireSpeedAnswersAReadAsARealLineWould) {
  const DriveConfig config = Config(Family::W);
  Drive drive(config);
  WirePacing line(config.baud, 2);
  const Bytes request = AsciiRequest("010305000001");
  const std::int64_t arrived = line.arrival(request.size(), 0);
  EXPECT_EQ(arrived, 18);
  const std::vector<Reply> paced = line.pace(drive.receive(request, arrived));
  EXPECT_EQ(AsciiAnswerHex(Joined(paced)), "0103020000");
  EXPECT_EQ(paced.front().atMs, 22);  // 18 + 2 turnaround + one character
  EXPECT_EQ(paced.back().atMs, 36);   // 15 characters of 1.04 ms after 20 ms
}

}  // namespace
