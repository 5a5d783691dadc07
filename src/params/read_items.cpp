/*
 * Builds the ReadItem for each kind of read, with the register span a confirming read may use, and
 * turns a read's answer into list text. The builders take the span from the load ranges, the
 * status block or the loaded address range. PlaceReadEntry either rebuilds the line at `replaces`
 * through ReplacingEntry or appends new lines. It counts each line it places.
 */
#include "params/read_items.h"

#include <algorithm>
#include <string>

#include "params/answer_entries.h"

namespace {

constexpr std::uint32_t kDirFreqRegister = 0x2101;
constexpr std::uint32_t kStatusFirstRegister = 0x2100;
constexpr std::uint32_t kStatusLastRegister = 0x2106;
constexpr std::uint32_t kLastRegister = 0xFFFF;

}  // namespace

ReadItem ParameterReadItem(Family family, const LoadRanges& ranges, std::uint32_t group,
                           std::uint32_t index, std::optional<std::size_t> replaces) {
  const bool groups = ranges.hasGroups(family);
  // When the ranges don't know the table's end, the index itself is taken as the last register, so
  // the span ends at the item.
  const auto last = static_cast<std::uint32_t>(
      (groups ? ranges.GroupMaxPr(family, static_cast<int>(group)) : ranges.MaxPrNumber(family))
          .value_or(static_cast<int>(index)));
  // In a grouped family the register is group<<8 plus index. For example, group 4 index 5 gives
  // 0405h within a span starting at 0400h.
  const std::uint32_t base = groups ? group << 8 : 0;
  ReadItem item;
  item.kind = ReadItem::Kind::Parameter;
  item.group = group;
  item.index = index;
  item.replaces = replaces;
  // std::max keeps the span's end at or after the item, even when the index exceeds the known
  // maximum.
  item.span = {base + index, 1, base, base + std::max(last, index)};
  return item;
}

ReadItem DirFreqReadItem(std::optional<std::size_t> replaces) {
  ReadItem item;
  item.kind = ReadItem::Kind::DirFreq;
  item.replaces = replaces;
  // Width 2 covers 2101h and 2102h, within the status block 2100h to 2106h.
  item.span = {kDirFreqRegister, 2, kStatusFirstRegister, kStatusLastRegister};
  return item;
}

ReadItem AddressReadItem(std::uint32_t address, bool byteFunction, std::uint32_t first,
                         std::uint32_t last) {
  ReadItem item;
  item.kind = ReadItem::Kind::Address;
  item.address = address;
  item.byteFunction = byteFunction;
  item.span = {address, 1, first, last};
  return item;
}

ReadItem UpdatedAddressReadItem(std::uint32_t address, std::size_t replaces) {
  // Eleven registers after the item make a span of twelve, which is kMaxRegisters.
  constexpr std::uint32_t kBeside = ReadConfirmation::kMaxRegisters - 1;
  // The clamp keeps the span inside FFFFh. For example, address FFFAh gives a span from FFF4h to
  // FFFFh.
  const std::uint32_t first = std::min(address, kLastRegister - kBeside);
  ReadItem item = AddressReadItem(address, false, first, first + kBeside);
  item.replaces = replaces;
  return item;
}

std::string ReplacingEntry(const ReadItem& item, const AnswerMessage& message, Family family,
                           const std::string& replaced) {
  switch (item.kind) {
    case ReadItem::Kind::Parameter:
      return ParameterEntryOf(family, message, item.group, item.index);
    case ReadItem::Kind::DirFreq: {
      const DirFreqEntries entries = DirFreqEntriesOf(family, message);
      // A DirFreq answer yields two entries, and the text of the line being replaced picks which
      // one: a line containing "Dir" takes the direction.
      return replaced.find("Dir") != std::string::npos ? entries.direction : entries.frequency;
    }
    case ReadItem::Kind::Address:
      return AddressEntryOf(family, message, item.address & kLastRegister, item.byteFunction);
  }
  // Reached only for a kind outside the enum, in which case the line keeps its old text.
  return replaced;
}

void PlaceReadEntry(const ReadItem& item, const AnswerMessage& message, Family family,
                    ParameterListModel& list, OperationProgress& progress) {
  const auto place = [&](const std::string& line) {
    item.replaces ? list.replaceEntry(*item.replaces, line) : list.placeLoadedEntry(line);
    progress.countPlaced();
  };
  if (item.replaces) {
    // at() throws if the replaced index is outside the list.
    return place(ReplacingEntry(item, message, family, list.list().at(*item.replaces).text));
  }
  switch (item.kind) {
    case ReadItem::Kind::Parameter:
      return place(ParameterEntryOf(family, message, item.group, item.index));
    case ReadItem::Kind::DirFreq: {
      const DirFreqEntries entries = DirFreqEntriesOf(family, message);
      // A new DirFreq read places two lines, so it is counted twice.
      place(entries.direction);
      return place(entries.frequency);
    }
    case ReadItem::Kind::Address:
      return place(
          AddressEntryOf(family, message, item.address & kLastRegister, item.byteFunction));
  }
}
