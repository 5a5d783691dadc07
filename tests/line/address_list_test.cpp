// The slave addresses as the user lists them.
#include <gtest/gtest.h>

#include "line/address_list.h"

namespace {

using Addresses = std::vector<std::int32_t>;

// Each row is read with 247 as the highest address and language 0. Items are sorted and repeats
// dropped: "12,3,5-6,3,6" gives 3, 5, 6 and 12.
TEST(AddressListTest, ReadsEveryFormInAscendingOrderOnce) {
  struct Row {
    const char* name;
    const char* text;
    Addresses addresses;
  } rows[] = {
      {"single", "7", {7}},
      {"list", "1,3,7", {1, 3, 7}},
      {"range", "5-9", {5, 6, 7, 8, 9}},
      {"range and single", "5-9,12", {5, 6, 7, 8, 9, 12}},
      {"out of order and repeated", "12,3,5-6,3,6", {3, 5, 6, 12}},
      {"blanks around items", " 2 , 4 - 5 ", {2, 4, 5}},
      {"range of one", "9-9", {9}},
      {"up to the highest", "246-247", {246, 247}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Blanks around items and around the dash are accepted, as the "blanks around items" row
    // shows.
    const AddressList list = ReadAddressList(row.text, 247, 0);
    EXPECT_EQ(list.error, "");
    EXPECT_EQ(list.addresses, row.addresses);
  }
  // The whole range gives 247 addresses, one for each of 1 to 247.
  EXPECT_EQ(ReadAddressList("1-247", 247, 0).addresses.size(), 247u);
}

// Each row expects its message and an empty list. "-5" is reported as malformed, not as a number
// below 1. "0" and "0-3" get the broadcast message. "240-248" is out of range, but "99999999"
// counts as malformed.
TEST(AddressListTest, RefusesWhatIsNoListAndSaysWhy) {
  struct Row {
    const char* name;
    const char* text;
    const char* error;
  } rows[] = {
      {"empty", "", "No address given: list slave addresses such as 1-247, 1,3,7 or 5-9,12."},
      {"blank", "  ", "No address given: list slave addresses such as 1-247, 1,3,7 or 5-9,12."},
      {"letters", "1,x", "\"x\" is no slave address or range of addresses (1-247, such as 5-9)."},
      {"empty item", "1,,3",
       "\"\" is no slave address or range of addresses (1-247, such as 5-9)."},
      {"trailing comma", "1,",
       "\"\" is no slave address or range of addresses (1-247, such as 5-9)."},
      {"open range", "5-",
       "\"5-\" is no slave address or range of addresses (1-247, such as 5-9)."},
      {"negative", "-5", "\"-5\" is no slave address or range of addresses (1-247, such as 5-9)."},
      {"two dashes", "1-2-3",
       "\"1-2-3\" is no slave address or range of addresses (1-247, such as 5-9)."},
      {"hex", "0x10", "\"0x10\" is no slave address or range of addresses (1-247, such as 5-9)."},
      {"backwards", "9-5", "9-5 runs backwards: write the lower address first."},
      {"broadcast", "0",
       "0: address 0 is every drive at once, never one drive; a list is within 1-247."},
      {"range from broadcast", "0-3",
       "0-3: address 0 is every drive at once, never one drive; a list is within 1-247."},
      {"beyond the highest", "240-248", "240-248 is outside the slave addresses 1-247."},
      {"far beyond", "99999999",
       "\"99999999\" is no slave address or range of addresses (1-247, "
       "such as 5-9)."},
  };
  // Malformed items are quoted in their messages, while ranges that run backwards or out of range
  // are given unquoted.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const AddressList list = ReadAddressList(row.text, 247, 0);
    EXPECT_EQ(list.error, row.error);
    EXPECT_TRUE(list.addresses.empty());
  }
}

TEST(AddressListTest, ErrorsComeInTheUsersLanguage) {
  // Language 1 gives the same message for a backwards range in Chinese.
  EXPECT_EQ(ReadAddressList("9-5", 247, 1).error, "9-5 的範圍顛倒：請先寫較小的位址。");
}

// Runs of consecutive addresses are written as ranges, even a run of two: {1,2,3,7,9,10} becomes
// "1-3,7,9-10". An empty list gives an empty string.
TEST(AddressListTest, WritesAListBackAsTheUserWouldType) {
  EXPECT_EQ(AddressListText({1, 2, 3, 7, 9, 10}), "1-3,7,9-10");
  EXPECT_EQ(AddressListText({}), "");
  // The written text reads back to the same addresses.
  EXPECT_EQ(ReadAddressList(AddressListText({4, 5, 6, 20}), 247, 0).addresses,
            Addresses({4, 5, 6, 20}));
}

}  // namespace
