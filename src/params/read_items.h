#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "comm/answer.h"
#include "core/family.h"
#include "params/load_ranges.h"
#include "params/operation_progress.h"
#include "params/parameter_list_model.h"
#include "params/read_confirmation.h"

// What a read asks for and what its answer becomes in the list: a parameter, the direction and
// frequency commands, or a register; a new line, or with `replaces` (an update) the line it
// replaces. `span` holds the registers a confirming read may ask for with it.
struct ReadItem {
  enum class Kind { Parameter, DirFreq, Address };
  Kind kind = Kind::Parameter;
  std::uint32_t group = 0;
  std::uint32_t index = 0;
  std::uint32_t address = 0;  // Address: the register
  bool byteFunction = false;  // Address: read with function 04, a byte
  std::optional<std::size_t> replaces;
  RegisterSpan span;
};

// A parameter within its group (or the family's table) as far as the ranges know it.
ReadItem ParameterReadItem(Family family, const LoadRanges& ranges, std::uint32_t group,
                           std::uint32_t index, std::optional<std::size_t> replaces = {});
// 2101h and 2102h, among the status registers.
ReadItem DirFreqReadItem(std::optional<std::size_t> replaces = {});
// A register of an address load, within the range loaded.
ReadItem AddressReadItem(std::uint32_t address, bool byteFunction, std::uint32_t first,
                         std::uint32_t last);
// The register of an updated address line, with the registers after it.
ReadItem UpdatedAddressReadItem(std::uint32_t address, std::size_t replaces);

// The entry a read that replaces `replaced` makes of its answer.
std::string ReplacingEntry(const ReadItem& item, const AnswerMessage& message, Family family,
                           const std::string& replaced);

// The answer's entry in the list, counted among the parameters placed.
void PlaceReadEntry(const ReadItem& item, const AnswerMessage& message, Family family,
                    ParameterListModel& list, OperationProgress& progress);
