/*
 * Checks ServerRefusal, which is fed a connection's first bytes batch by batch through take(). A
 * complete refusal line ending in CR LF is held back and kept as words(), while any other start of
 * the line passes through unchanged. Each table row feeds its batches in order into its own
 * ServerRefusal, joins what take() returns, and compares the result and words() with the row.
 */
#include "comm/server_refusal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the characters of a string view into Bytes, one byte per char, so table text can be
// passed to take().
Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

// What a connection's first bytes become: the server's refusal, or the line's bytes, whole and
// in order, however they were cut.
TEST(ServerRefusal, TheServersWordsAreKeptAsTheReasonAndTheLinesBytesDelivered) {
  const struct {
    const char* name;
    std::vector<std::string> batches;
    std::string delivered;
    std::string words;
  } rows[] = {
      {"ser2net's raw port held by another client",
       {"Port already in use\r\n"},
       "",
       "Port already in use"},
      {"the same in three pieces", {"Port al", "ready in use", "\r\n"}, "", "Port already in use"},
      {"its device held through another port",
       {"Port's device already in use\r\n"},
       "",
       "Port's device already in use"},
      {"a Modbus ASCII answer goes at once", {":010300", "02\r\n"}, ":01030002\r\n", ""},
      {"a family G answer starting with P",
       {"P",
        "\x03\x06"
        "0123"},
       "P\x03\x06"
       "0123",
       ""},
      {"the words without their line end are no refusal",
       {"Port already in use!"},
       "Port already in use!",
       ""},
      {"after the first answer the words are the line's",
       {":01\r\n", "Port already in use\r\n"},
       ":01\r\nPort already in use\r\n",
       ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh ServerRefusal is used for each row, because once a first answer has gone through,
    // the same words count as line data (last row).
    ServerRefusal refusal;
    Bytes delivered;
    for (const std::string& batch : row.batches) {
      const Bytes out = refusal.take(B(batch));
      delivered.insert(delivered.end(), out.begin(), out.end());
    }
    EXPECT_EQ(std::string(delivered.begin(), delivered.end()), row.delivered);
    EXPECT_EQ(refusal.words(), row.words);
  }
}

}  // namespace
