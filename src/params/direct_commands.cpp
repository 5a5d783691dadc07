/*
 * Builds the parameter window's two hand-made commands, each a PendingCommand that pairs the
 * request text with a progress caption in the chosen language. DirectWriteCommand checks the typed
 * address and the value before using the family's write request. ArbitraryCommand frames the typed
 * text and refuses it when framing yields nothing.
 */
#include "params/direct_commands.h"

#include "comm/line_text.h"
#include "core/text.h"
#include "params/entry_layouts.h"
#include "params/parameter_requests.h"
#include "params/params_texts.h"

std::optional<PendingCommand> DirectWriteCommand(Family family, std::uint32_t slave,
                                                 std::string_view typedAddress, std::int32_t value,
                                                 const std::string& valueText, int languageIndex) {
  const WriteAddressField& field = WriteAddressFieldOf(family);
  const std::optional<std::string> address =
      TypedAddressDigits(typedAddress, field.width, field.base);
  // The signed value is tested before the casts, so a negative value never becomes a large
  // unsigned one; for G the limit is 9999.
  if (!address || value < 0 ||
      static_cast<std::uint32_t>(value) > NumberingOf(family).contentMaximum) {
    return std::nullopt;
  }
  // The caption reads: data prefix, value text, address target, address digits, then the field's
  // progressEnd.
  return PendingCommand{
      ParameterRequestsOf(family).write(slave, *address, static_cast<std::uint32_t>(value)),
      std::string(Pick(ParamsTexts::kDataPrefix, languageIndex)) + " " + valueText + " " +
          Pick(ParamsTexts::kAddressTarget, languageIndex) + " " + *address +
          std::string(field.progressEnd)};
}

std::optional<PendingCommand> ArbitraryCommand(const FramingUnit& framing, const std::string& typed,
                                               int languageIndex) {
  if (typed.empty()) return std::nullopt;
  const std::string request = framing.typedRequest(TypedLineText(typed));
  const std::optional<Frame> frame = framing.frame(request);
  // The frame is built only to test that the request fits and to show its text; the command
  // carries the unframed request string.
  if (!frame) return std::nullopt;
  return PendingCommand{request,
                        std::string(Pick(ParamsTexts::kWriteArbComCaption, languageIndex)) + " " +
                            VisibleLineText(frame->text) + "......"};
}
