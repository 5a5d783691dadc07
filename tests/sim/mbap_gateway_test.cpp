// The simulator's gateway: MBAP frames from a client as they arrive in pieces, and the frames
// it puts on the drive's line and takes back from it.
#include "sim/mbap_gateway.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/drive.h"

namespace {

const Bytes kRead = {0x00, 0x07, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x21, 0x00, 0x00, 0x02};

Bytes Joined(std::vector<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(MbapGateway, TakesWholeModbusFramesFromWhatArrives) {
  const Bytes otherProtocol = {0x00, 0x08, 0x00, 0x01, 0x00, 0x02, 0x01, 0x03};
  const struct {
    const char* name;
    Bytes received;
    std::vector<std::uint16_t> transactions;  // the requests taken, in order
    std::size_t left;                         // bytes kept for the next read
  } cases[] = {
      {"one frame", kRead, {7}, 0},
      {"half a header", Bytes(kRead.begin(), kRead.begin() + 4), {}, 4},
      {"the header, not the message", Bytes(kRead.begin(), kRead.end() - 1), {}, 11},
      {"two frames in one read", Joined({kRead, kRead}), {7, 7}, 0},
      {"a frame and the start of the next",
       Joined({kRead, Bytes(kRead.begin(), kRead.begin() + 3)}),
       {7},
       3},
      {"another protocol is dropped", Joined({otherProtocol, kRead}), {7}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes received = c.received;
    std::vector<std::uint16_t> taken;
    while (const std::optional<MbapRequest> request = TakeMbapRequest(received)) {
      taken.push_back(request->transaction);
      EXPECT_EQ(request->message, Bytes(kRead.begin() + 6, kRead.end()));
    }
    EXPECT_EQ(taken, c.transactions);
    EXPECT_EQ(received.size(), c.left);
  }
}

// A request goes to the drive on its own line and its answer comes back in an MBAP frame; a
// spoilt line frame is not passed on.
TEST(MbapGateway, TheDrivesLineInEitherModeAndBack) {
  for (bool rtu : {false, true}) {
    SCOPED_TRACE(rtu ? "RTU" : "ASCII");
    DriveConfig config;
    config.rtu = rtu;
    Drive drive(config);
    const Bytes message(kRead.begin() + 6, kRead.end());
    const std::vector<Reply> replies = drive.receive(LineFrameOf(message, rtu), 0);
    ASSERT_EQ(replies.size(), 1u);
    const std::optional<Bytes> answer = MessageOfLineFrame(replies[0].bytes, rtu);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), 7u);  // unit, function, count, two registers
    EXPECT_EQ(Bytes(answer->begin(), answer->begin() + 3), (Bytes{0x01, 0x03, 0x04}));
    const Bytes framed = MbapFrameOf(7, *answer);
    EXPECT_EQ(Bytes(framed.begin(), framed.begin() + 6),
              (Bytes{0x00, 0x07, 0x00, 0x00, 0x00, 0x07}));

    Bytes spoilt = replies[0].bytes;
    spoilt[spoilt.size() - (rtu ? 1 : 3)] ^= 0x01;
    EXPECT_FALSE(MessageOfLineFrame(spoilt, rtu));
  }
}

}  // namespace
