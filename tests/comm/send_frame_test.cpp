/*
 * Tests how FrameRequest wraps a request for each drive family and Modbus mode, and how SendFrame
 * writes the framed bytes to a port and hands each character of the framed text to the traffic
 * monitors. The framings checked are Modbus ASCII, with a colon, a check and CR LF; Modbus RTU,
 * sent as binary with two check bytes; the X and Q form between STX and ETX with a sum; and family
 * G's text, sent unchanged. A Modbus request longer than its frame allows gets no frame, and
 * nothing is then written or logged.
 */
#include "comm/send_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_serial_port.h"

namespace {

// In the texts below STX is written \002 and ETX \003.

// Records what the traffic hook hands over.
class RecordingMonitor : public TrafficMonitor {
 public:
  // Fixed answers: the monitor stands for COM1, counts as started and has no port of its own open.
  int comNumber() const override { return 1; }
  bool isStarted() const override { return true; }
  bool isOwnPortOpen() const override { return false; }
  // Stores the direction as a character followed by the character itself, so each sent character
  // shows as a pair such as "T0".
  void appendTraffic(TrafficDirection direction, char character) override {
    seen += static_cast<char>(direction);
    seen += character;
  }
  std::string seen;
};

TEST(FrameRequest, EachFramingWritesWhatTheDriveExpects) {
  struct Case {
    const char* request;
    Family family;
    ModbusMode mode;
    const char* text;
    Bytes bytes;
  };
  const Case cases[] = {
      {"010300000001", Family::K, ModbusMode::Ascii, ":010300000001FB\r\n",
       TextBytes(":010300000001FB\r\n")},
      {"010300000001",
       Family::W,
       ModbusMode::Rtu,
       "010300000001840A",
       {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}},
      {"01032100000B",
       Family::x,
       ModbusMode::Rtu,
       "01032100000B0E31",
       {0x01, 0x03, 0x21, 0x00, 0x00, 0x0B, 0x0E, 0x31}},
      {"01032100000B", Family::J, ModbusMode::Ascii, ":01032100000BD0\r\n",
       TextBytes(":01032100000BD0\r\n")},
      // The X/Q sum counts every character after the STX, the ETX too: 30+31+30+39+03 = CD.
      {"\0020109\003", Family::X, ModbusMode::Ascii, "\0020109\003CD", TextBytes("\0020109\003CD")},
      {"\0020109\003", Family::Q, ModbusMode::Ascii, "\0020109\003CD", TextBytes("\0020109\003CD")},
      // Family G goes out as it is, bytes below 0x20 included.
      {"Q\003\0010100", Family::G, ModbusMode::Rtu, "Q\003\0010100", TextBytes("Q\003\0010100")},
  };
  for (const Case& c : cases) {
    const std::optional<Frame> frame =
        FrameRequest(c.request, c.family, c.mode, Carrier::SerialLine);
    ASSERT_TRUE(frame) << c.request;
    EXPECT_EQ(frame->text, c.text) << LetterOf(c.family) << static_cast<char>(c.mode);
    EXPECT_EQ(frame->bytes, c.bytes) << LetterOf(c.family) << static_cast<char>(c.mode);
  }
}

TEST(FrameRequest, ModbusRequestsBeyondTheirFrameAreRefused) {
  // 126 hex characters are 63 bytes, the longest ASCII request accepted; two more characters, a
  // 64th byte, are refused.
  const std::string ascii63(126, 'A');
  // 120 hex characters are 60 bytes; the frame adds two check bytes, giving the 62 checked below.
  const std::string rtu60(120, 'A');
  EXPECT_TRUE(FrameRequest(ascii63, Family::K, ModbusMode::Ascii, Carrier::SerialLine));
  EXPECT_FALSE(FrameRequest(ascii63 + "00", Family::K, ModbusMode::Ascii, Carrier::SerialLine));
  EXPECT_TRUE(FrameRequest(rtu60, Family::K, ModbusMode::Rtu, Carrier::SerialLine));
  const std::optional<Frame> longest =
      FrameRequest(rtu60, Family::K, ModbusMode::Rtu, Carrier::SerialLine);
  EXPECT_EQ(longest->bytes.size(), 62u);
  // One byte more, 61, is refused in RTU mode for family W as well.
  EXPECT_FALSE(FrameRequest(rtu60 + "00", Family::W, ModbusMode::Rtu, Carrier::SerialLine));
}

TEST(SendFrame, WritesToThePortAndLogsTheFramedText) {
  FakeSerialPort port;
  ASSERT_TRUE(port.open());
  TrafficList traffic;
  RecordingMonitor monitor;
  traffic.add(&monitor);

  const std::optional<Frame> sent =
      SendFrame("010300000001", port, Family::K, ModbusMode::Rtu, traffic);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->text, "010300000001840A");
  ASSERT_EQ(port.written.size(), 1u);
  // The 16 hex characters of the framed text go out as 8 bytes in a single write.
  EXPECT_EQ(port.written[0].size(), 8u);
  std::string expected;
  // Each character of the framed text is expected with the 'T' direction marker in front.
  for (char c : std::string("010300000001840A")) expected += std::string("T") + c;
  EXPECT_EQ(monitor.seen, expected);

  monitor.seen.clear();
  // 122 zeros are 61 bytes, beyond the RTU limit, so nothing reaches the port or the monitor.
  EXPECT_FALSE(SendFrame(std::string(122, '0'), port, Family::K, ModbusMode::Rtu, traffic));
  EXPECT_EQ(port.written.size(), 1u);
  EXPECT_EQ(monitor.seen, "");
}

}  // namespace
