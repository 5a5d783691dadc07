/*
 * Reads the user's comma-separated slave addresses and ranges into an ascending list without
 * repeats, or into a message in the chosen language for the first bad item. It also writes such a
 * list back in its shortest typed form.
 */
#include "line/address_list.h"

#include <algorithm>
#include <charconv>

#include "core/filled_text.h"
#include "line/line_texts.h"

namespace {

// A decimal number of digits alone.
bool ReadNumber(std::string_view text, std::int32_t& value) {
  // Six characters at most. from_chars must use every character, so "5a" and "+5" fail.
  if (text.empty() || text.size() > 6) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

AddressList ReadAddressList(std::string_view text, std::int32_t highest, int languageIndex) {
  using T = LineTexts;
  AddressList list;
  const std::string range = "1-" + std::to_string(highest);
  if (Trimmed(text).empty()) {
    list.error = PickFilled(T::kAddressListEmpty, languageIndex, {range});
    return list;
  }
  // One flag per address, with index 0 unused. Overlapping items such as "1-5,3" give each address
  // once, and the last loop emits them in ascending order.
  std::vector<bool> taken(static_cast<std::size_t>(highest) + 1, false);
  std::size_t start = 0;
  // The <= also reads the item after a final comma: "1," yields "1" and then an empty item, which
  // fails as no number. start passes the size only after the last item.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = Trimmed(text.substr(start, comma - start));
    start = comma + 1;
    const std::size_t dash = item.find('-');
    std::int32_t first = 0, last = 0;
    // Without a dash, one number fills both ends, so "7" is the range 7-7.
    const bool numbers = dash == std::string_view::npos
                             ? ReadNumber(item, first) && ReadNumber(item, last)
                             : ReadNumber(Trimmed(item.substr(0, dash)), first) &&
                                   ReadNumber(Trimmed(item.substr(dash + 1)), last);
    const std::string shown(item);
    if (!numbers) {
      list.error = PickFilled(T::kAddressListItem, languageIndex, {shown, range});
      return list;
    }
    if (first > last) {
      list.error = PickFilled(T::kAddressListBackwards, languageIndex, {shown});
      return list;
    }
    // "0-5" gets the broadcast message. An end above highest, such as 250 when highest is 247,
    // gets the outside message.
    if (first < 1 || last > highest) {
      list.error = PickFilled(first == 0 ? T::kAddressListBroadcast : T::kAddressListOutside,
                              languageIndex, {shown, range});
      return list;
    }
    for (std::int32_t a = first; a <= last; ++a) taken[static_cast<std::size_t>(a)] = true;
  }
  for (std::int32_t a = 1; a <= highest; ++a)
    if (taken[static_cast<std::size_t>(a)]) list.addresses.push_back(a);
  return list;
}

std::string AddressListText(const std::vector<std::int32_t>& addresses) {
  std::string text;
  // j runs to the end of each consecutive run, so {1,2,3,7} gives "1-3,7" and a run of one is
  // written alone.
  for (std::size_t i = 0; i < addresses.size();) {
    std::size_t j = i;
    while (j + 1 < addresses.size() && addresses[j + 1] == addresses[j] + 1) ++j;
    if (!text.empty()) text += ",";
    text += std::to_string(addresses[i]);
    if (j > i) text += "-" + std::to_string(addresses[j]);
    i = j + 1;
  }
  return text;
}
