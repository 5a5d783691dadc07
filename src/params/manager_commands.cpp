// The parameter manager's settings asked for in the window, and the commands that go out between
// the steps of an operation.
#include "comm/framing.h"
#include "core/program.h"
#include "params/direct_commands.h"
#include "params/entry_layouts.h"
#include "params/manager_settings.h"
#include "params/parameter_manager.h"
#include "params/params_texts.h"

std::string ParameterManager::editDataNumber(const NumberAsker& ask) {
  std::int32_t number = DataNumber;
  // The question starts from 1 whatever the number was.
  EditSetting(number, {text(ParamsTexts::kDataNumberPrompt), kDataNumberRange, 1}, 0, ask);
  DataNumber = number;
  return std::to_string(DataNumber);
}

std::string ParameterManager::editWriteData(const NumberAsker& ask) {
  const auto maximum = static_cast<std::int32_t>(NumberingOf(familyCode()).contentMaximum);
  return EditSetting(WriteData, {text(ParamsTexts::kContentPrompt), {0, maximum, 0}, WriteData}, 4,
                     ask);
}

std::string ParameterManager::writeDataText() const { return SettingText(WriteData, 4); }

bool ParameterManager::queueAddressWrite(std::string_view typedAddress) {
  if (!pending_.empty()) return false;
  std::optional<PendingCommand> command = DirectWriteCommand(
      familyCode(), SlaveAddress, typedAddress, WriteData, writeDataText(), program_.LanguageIndex);
  if (!command) return false;
  pending_ = std::move(*command);
  return true;
}

bool ParameterManager::queueArbitraryCommand(const std::string& typed) {
  if (!pending_.empty()) return false;
  // Framed as the family's own requests are; the memo shows what goes on the line.
  std::optional<PendingCommand> command =
      ArbitraryCommand(FramingOf(familyCode(), commMode(), exchange_.port().carrier()), typed,
                       program_.LanguageIndex);
  if (!command) return false;
  pending_ = std::move(*command);
  return true;
}
