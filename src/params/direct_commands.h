#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "comm/framing.h"
#include "core/family.h"
#include "params/pending_command.h"

// The Write Address panel's write: `value` (shown as `valueText`) to the address typed in
// MaskEdit_WriteAdr (unfilled positions as "0"). Nothing when a character is not a digit of the
// field's base or the value is beyond the family's contents.
std::optional<PendingCommand> DirectWriteCommand(Family family, std::uint32_t slave,
                                                 std::string_view typedAddress, std::int32_t value,
                                                 const std::string& valueText, int languageIndex);

// The arbitrary command: the typed text (<HH> standing for a byte) made a request as the
// family's own are, and the memo showing the frame that goes on the line. Nothing for an empty
// text or one too long for the frame.
std::optional<PendingCommand> ArbitraryCommand(const FramingUnit& framing, const std::string& typed,
                                               int languageIndex);
