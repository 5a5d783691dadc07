#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The slave addresses of a line as the user lists them: single addresses and ranges separated by
// commas ("1-247", "1,3,7", "5-9,12"). The result is in ascending order, each address once.
// Address 0 is every drive at once and never one drive, so a list starts at 1.
struct AddressList {
  std::vector<std::int32_t> addresses;
  std::string error;  // why the text is no list, in the language asked for; empty when it is one

  bool valid() const { return error.empty(); }
};

AddressList ReadAddressList(std::string_view text, std::int32_t highest, int languageIndex);

// "1-247": the list as the user would type it, ranges of consecutive addresses joined.
std::string AddressListText(const std::vector<std::int32_t>& addresses);
