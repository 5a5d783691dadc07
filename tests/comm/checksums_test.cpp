#include "comm/checksums.h"

#include <gtest/gtest.h>

#include "core/hex_text.h"

namespace {

// Vectors checked with a separate implementation (Python, bit by bit) and, for 123456789, against
// the published check value of CRC-16/MODBUS (4B37) in the catalogue of parametrised CRCs.
struct ChecksumCase {
  const char* hex;
  const char* crcOnLine;  // as appended to a request: low byte first
  const char* lrc;
};

const ChecksumCase kChecksumCases[] = {
    {"010300000001", "840A", "FB"}, {"01030000000A", "C5CD", "F2"},
    {"11030006000A", "275C", "DC"}, {"01032100000B", "0E31", "D0"},
    {"010302000A", "3843", "F0"},   {"018302", "C0F1", "7A"},
    {"0703020017", "704A", "DD"},   {"", "FFFF", "00"},
};

TEST(Checksums, CrcAndLrcOfKnownMessages) {
  for (const auto& c : kChecksumCases) {
    const Bytes bytes = HexTextToBytes(c.hex);
    EXPECT_EQ(NumberToText(ComputeCrc16(bytes.data(), bytes.size()), 16, 4), c.crcOnLine) << c.hex;
    EXPECT_EQ(NumberToText(ComputeLrc(bytes.data(), bytes.size()), 16, 2), c.lrc) << c.hex;
  }
}

TEST(Checksums, CrcCatalogueCheckValue) {
  const std::string text = "123456789";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  EXPECT_EQ(ComputeCrc16(bytes, text.size()), 0x374B);  // 4B37 with its bytes swapped
}

TEST(Checksums, SumSkipsTheStxAndCountsTheEtx) {
  EXPECT_EQ(SumChecksum("\x02"
                        "0109\x03"),
            "CD");
  EXPECT_EQ(SumChecksum("\x02"), "00");
  EXPECT_EQ(SumChecksum(std::string(3, '\xFF')), "FE");  // modulo 256
}

}  // namespace
