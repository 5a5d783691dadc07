/*
 * Turns the send command's arguments into a SendOptions: the line settings, an optional --freq and
 * one action checked against the chosen drive family. ReadAction picks the kind by name: raw and
 * freq take a value, freq-by-comm and run-by-comm switch the control source, and every other name
 * is looked up in kPanelActions under the family's command panel. ActionsOfFamily applies the same
 * rules, so the list in a refusal names the actions ReadAction would accept for that family.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cli/cli_help.h"
#include "cli/command_arguments.h"
#include "cli/command_parsers.h"
#include "cli/escaped_text.h"
#include "comm/families.h"
#include "comm/send_frame.h"
#include "monitor/monitor_settings.h"

// tavrel-cli send: the action of a panel button or menu item, a frequency write or a typed
// request, each only where the family's window offers it.

namespace {

// The buttons of the three command panels under their command-line names. A name that a panel
// does not have is empty there.
struct PanelAction {
  // name is the command-line word; each optional holds that button on one panel, or nothing where
  // the panel lacks it: "stop" is on the standard and M panels, "reset" on all three.
  std::string_view name;
  std::optional<StandardCommand> standard;
  std::optional<GCommand> g;
  std::optional<MCommand> m;
};

constexpr std::array<PanelAction, 14> kPanelActions = {{
    {"run", StandardCommand::RUN, {}, {}},
    {"stop", StandardCommand::STOP, {}, MCommand::STOP},
    {"jog", StandardCommand::JOG, {}, {}},
    {"fwd", StandardCommand::FWD, {}, {}},
    {"rev", StandardCommand::REV, {}, {}},
    {"change-dir", StandardCommand::ChangeDir, {}, {}},
    {"ef", StandardCommand::EF, {}, MCommand::EF},
    {"reset", StandardCommand::RESET, GCommand::RESET, MCommand::RESET},
    {"fwd-run", {}, GCommand::FWDRUN, MCommand::FWDRUN},
    {"rev-run", {}, GCommand::REVRUN, MCommand::REVRUN},
    {"fwd-stop", {}, GCommand::FSTOP, {}},
    {"rev-stop", {}, GCommand::RSTOP, {}},
    {"fwd-jog", {}, GCommand::FWDJOG, MCommand::FWDJOG},
    {"rev-jog", {}, GCommand::REVJOG, MCommand::REVJOG},
}};

// The buttons that a family's window may disable.
bool FamilyDisables(Family family, std::string_view action) {
  // Only jog, reset and ef can be disabled, and only for a family whose description lacks
  // hasJogResetEf.
  return !DescriptionOf(family).hasJogResetEf &&
         (action == "jog" || action == "reset" || action == "ef");
}

// A typed request must be one the family's framing can carry as it is meant.
bool CheckRawRequest(std::string& request, Family family, ModbusMode mode, std::string& error) {
  if (request.empty()) {
    error = "raw needs a request";
    return false;
  }
  // The request is changed in place: lowercase a to f become uppercase (c - 32 turns 'a' into
  // 'A'), so the caller keeps the uppercased text. Then it must be an even count of uppercase hex
  // digits: "01030000" passes, "0103000" fails.
  if (IsModbusFamily(family)) {
    std::transform(request.begin(), request.end(), request.begin(),
                   [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
    if (!std::all_of(request.begin(), request.end(), IsUpperHexDigit) || request.size() % 2 != 0) {
      error = "a request of family " + std::string(1, LetterOf(family)) +
              " is an even number of hex digits: slave address, function code and data";
      return false;
    }
  } else if (IsEtxFamily(family) &&
             (request.size() < 2 || request.front() != '\x02' || request.back() != '\x03')) {
    error = "a request of family " + std::string(1, LetterOf(family)) + " runs from \\x02 to \\x03";
    return false;
  }
  // Where the port leads is known when it opens; the exchange checks the carrier's frame again.
  if (!FrameRequest(request, family, mode, Carrier::SerialLine)) {
    error = "the request is too long for its frame";
    return false;
  }
  return true;
}

// s.actionText takes the name even when the action is refused.
bool ReadAction(const std::vector<std::string>& positional, SendOptions& s, std::string& error) {
  if (positional.empty()) {
    error = "send needs an action";
    return false;
  }
  const std::string& name = positional.front();
  const Family family = s.line.familyCode;
  const DriveFamily& description = DescriptionOf(family);
  s.actionText = name;
  // freq and raw are a name plus one value, as in "freq 50"; every other action is the name alone.
  const std::size_t wanted = name == "freq" || name == "raw" ? 2 : 1;
  if (positional.size() != wanted) {
    error = wanted == 2 ? name + " takes one value" : name + " takes no value";
    // Too many words names the first extra one instead: "stop now" gives "unexpected argument
    // now".
    if (positional.size() > wanted) error = "unexpected argument " + positional[wanted];
    return false;
  }
  // Lists the family's actions after the refusal; ActionsOfFamily always ends with raw, so the
  // list is never empty and pop_back drops the trailing space. Returns false so callers can return
  // it directly.
  const auto missing = [&error, &name, family]() {
    error = "family " + std::string(1, LetterOf(family)) + " has no " + name + "; it has: ";
    for (const std::string& action : ActionsOfFamily(family)) error += action + " ";
    error.pop_back();
    return false;
  };
  SendAction& action = s.action;
  if (name == "raw") {
    const std::optional<std::string> request = UnescapeText(positional[1]);
    if (!request) {
      error = "unknown escape in the request (use \\x02, \\r, \\n, \\\\)";
      return false;
    }
    action.kind = SendAction::Kind::Raw;
    action.request = *request;
    // Checking may uppercase action.request itself.
    return CheckRawRequest(action.request, family, s.line.commMode, error);
  }
  if (name == "freq") {
    // Refused where the frequency travels inside the commands; those families give it through
    // --freq.
    if (description.frequencyInCommands) return missing();
    const auto value = ReadScaled(positional[1], kFrequencyRange);
    if (!value) {
      error = "freq is " + RangeText(kFrequencyRange) + " Hz";
      return false;
    }
    action.kind = SendAction::Kind::Frequency;
    s.frequency = static_cast<std::uint32_t>(*value);
    return true;
  }
  if (name == "freq-by-comm" || name == "run-by-comm") {
    if (!description.handsOverControl) return missing();
    action.kind = SendAction::Kind::ControlSource;
    // freq-by-comm hands over to FreqCom, run-by-comm to PU.
    action.source = name == "freq-by-comm" ? ControlSource::FreqCom : ControlSource::PU;
    return true;
  }
  // The table is searched only after the special names, so raw, freq and the control-source words
  // never reach it.
  const auto it = std::find_if(kPanelActions.begin(), kPanelActions.end(),
                               [&name](const PanelAction& p) { return p.name == name; });
  if (it == kPanelActions.end()) {
    error = "unknown action " + name;
    return false;
  }
  // A name the table knows but this family's panel lacks gets the list of the family's actions,
  // not "unknown action".
  switch (description.panel) {
    case CommandPanel::A:
      if (!it->g) return missing();
      action.kind = SendAction::Kind::G;
      action.g = *it->g;
      break;
    case CommandPanel::M:
      if (!it->m) return missing();
      action.kind = SendAction::Kind::M;
      action.m = *it->m;
      break;
    case CommandPanel::Standard:
      if (!it->standard || FamilyDisables(family, name)) return missing();
      action.kind = SendAction::Kind::Standard;
      action.standard = *it->standard;
      break;
  }
  return true;
}

}  // namespace

ParsedCommandLine ParseSend(const std::vector<std::string>& args) {
  std::string error;
  const auto a = SplitArguments(
      args, 1, {"--setting", "--port", "--address", "--broadcast", "--timeout", "--lang", "--freq"},
      error);
  if (!a) return UsageError(error);
  if (a->help) return Help(kSendHelp);
  CliCommand command;
  command.kind = CliCommand::Kind::Send;
  SendOptions& s = command.send;
  if (!ReadLineOptions(*a, s.line, error) || !CheckBroadcastMeant(*a, s.line, error)) {
    return UsageError(error);
  }
  // Checked before the value is read, so a family mismatch is reported ahead of a value out of
  // range.
  if (a->option("--freq") != nullptr && !DescriptionOf(s.line.familyCode).frequencyInCommands) {
    return UsageError("--freq is for family G; others use: send freq HZ");
  }
  // --freq is read before the action; the freq action cannot collide with it, since a family
  // accepting --freq refuses the freq action.
  if (!ReadRangedOption(*a, "--freq", kFrequencyRange, " Hz", s.frequency, error) ||
      !ReadAction(a->positional, s, error)) {
    return UsageError(error);
  }
  return {command, {}};
}

// Order: panel actions in table order, then freq, freq-by-comm and run-by-comm, with raw always
// last.
std::vector<std::string> ActionsOfFamily(Family familyCode) {
  const DriveFamily& description = DescriptionOf(familyCode);
  std::vector<std::string> result;
  for (const PanelAction& p : kPanelActions) {
    const bool has = description.panel == CommandPanel::A ? p.g.has_value()
                     : description.panel == CommandPanel::M
                         ? p.m.has_value()
                         : p.standard && !FamilyDisables(familyCode, p.name);
    if (has) result.emplace_back(p.name);
  }
  if (!description.frequencyInCommands) result.emplace_back("freq");
  if (description.handsOverControl) {
    result.emplace_back("freq-by-comm");
    result.emplace_back("run-by-comm");
  }
  result.emplace_back("raw");
  return result;
}
