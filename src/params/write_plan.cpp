/*
 * Turns one parameter list line into a WritePlan. PlanWrite reads the family from the line and
 * hands it to a Planner, which classifies the line and builds the progress text and request for a
 * direction, frequency, address or parameter entry. A refused or skipped line gets only a progress
 * line and an empty request. UnwritableReason plans a copy of the line with its content set to
 * zero, so only faults other than the content can make it fail.
 */
#include "params/write_plan.h"

#include <algorithm>

#include "monitor/monitor_requests.h"
#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/entry_lines.h"
#include "params/parameter_requests.h"
#include "params/params_texts.h"
#include "params/restricted_parameters.h"

namespace {

// In families whose restrictions skip checks, this bit of a line's A field marks a read-only
// parameter.
constexpr std::uint32_t kReadOnlyAttribute = 8;
// Contents above this do not fit a 16-bit register.
constexpr std::uint32_t kRegisterMaximum = 65535;

class Planner {
 public:
  Planner(const std::string& line, Family family, std::uint32_t slave, bool firstPass,
          int languageIndex)
      : line_(line),
        family_(family),
        slave_(slave),
        firstPass_(firstPass),
        language_(languageIndex) {}

  WritePlan plan() {
    switch (ClassifyEntry(line_)) {
      case EntryKind::Direction:
        return direction();
      case EntryKind::Frequency:
        return frequency();
      case EntryKind::Address:
        return address();
      case EntryKind::Parameter:
        return parameter();
      case EntryKind::Unknown:
        break;
    }
    // PlanWrite has made sure the line is at least 3 characters long. The text from index 3 is
    // what follows a prefix such as "K: ".
    return refused(line_.substr(3));
  }

 private:
  const char* text(const Text& t) const { return Pick(t, language_); }

  // Direction, frequency and address lines are accepted only by families whose entry layout has a
  // frequency entry.
  bool hasDirFreqEntries() const { return !EntryLayoutsOf(family_).frequency.empty(); }

  WritePlan refused(const std::string& what) const {
    return {what + ": " + text(ParamsTexts::kInvalidWrite), "", false};
  }

  WritePlan direction() const {
    const std::optional<bool> forward = DirectionIsForward(line_);
    if (!forward || !hasDirFreqEntries()) return refused(line_.substr(3));
    // For "K: Dir=FWD" the progress line is the writing prefix followed by "FWD......".
    return {std::string(text(ParamsTexts::kWritingPrefix)) + (*forward ? "FWD" : "REV") + "......",
            StandardCommandRequest(*forward ? StandardCommand::FWD : StandardCommand::REV, slave_),
            false};
  }

  WritePlan frequency() const {
    const auto value = FrequencyEntryValue(line_);
    if (!value || *value > kRegisterMaximum || !hasDirFreqEntries()) {
      return refused(line_.substr(3));
    }
    // The 11 characters after the prefix of "K: Freq=C05000" are "Freq=C05000".
    return {std::string(text(ParamsTexts::kWritingPrefix)) + line_.substr(3, 11) + "......",
            FrequencyWriteRequest(family_, slave_, *value), false};
  }

  WritePlan address() const {
    const auto reg = AddressEntryRegister(line_);
    const auto content = EntryContent(line_);
    if (!reg || !content || *content > kRegisterMaximum || !hasDirFreqEntries()) {
      return refused("Ad." + AddressEntryText(line_));
    }
    const std::string hhll = AddressEntryText(line_);
    // Only the first five characters of the address text go into the progress line, followed by
    // "H".
    return {std::string(text(ParamsTexts::kDataPrefix)) + FiveDigits(*content) +
                text(ParamsTexts::kAddressTarget) + hhll.substr(0, 5) + "H......",
            AddressWriteRequest(slave_, *reg, *content), false};
  }

  WritePlan parameter() const {
    const std::string number = ParameterNumberText(line_);
    const std::optional<ParameterKey> key = ReadParameterKey(line_);
    const auto content = EntryContent(line_);
    const FamilyParameterRequests& requests = ParameterRequestsOf(family_);
    // A content above the family's own maximum is refused, even when it would fit a register.
    if (!key || !content || *content > NumberingOf(family_).contentMaximum) {
      return refused("Pr. " + number);
    }
    const FamilyRestrictions& restrictions = RestrictionsOf(family_);
    if (restrictions.skipChecks) {
      const auto attribute = TaggedFieldValue(line_, 'A');
      if (!attribute) return refused("Pr. " + number);
      // Digits "0000" are treated as read-only as well, and "0007" and "0008" as password
      // parameters. Each gets its own progress line and no request.
      if ((*attribute & kReadOnlyAttribute) != 0 || key->digits == "0000") {
        return {"Pr. " + number + " " + text(ParamsTexts::kReadOnly), "", false};
      }
      if (key->digits == "0007" || key->digits == "0008") {
        return {"Pr. " + number + ": " + text(ParamsTexts::kPassword), "", false};
      }
    }
    const Restriction restriction = RestrictionOf(family_, key->digits);
    const bool fixedFirst = firstPass_ && restriction == Restriction::FixedFirst;
    // In the first pass a fixed-first parameter sends the family's first value instead of its
    // content. Every restricted parameter is recorded in that pass, but only a fixed-first one is
    // marked temporary. In the second pass each parameter sends its own content.
    const std::uint32_t value = fixedFirst ? restrictions.firstValue : *content;
    return {std::string(text(ParamsTexts::kDataPrefix)) + FiveDigits(value) +
                text(ParamsTexts::kParameterTarget) + number + "......",
            requests.write(slave_, RequestAddressText(requests, key->address), value),
            firstPass_ && restriction != Restriction::None, fixedFirst};
  }

  // This is a reference to the caller's string, so a Planner must not outlive the line it was
  // given.
  const std::string& line_;
  Family family_;
  std::uint32_t slave_;
  bool firstPass_;
  int language_;
};

}  // namespace

WritePlan PlanWrite(const std::string& line, std::uint32_t slave, bool firstPass,
                    int languageIndex) {
  const std::optional<Family> family = FamilyOfLine(line);
  // A line too short for a prefix, or one with no family, is refused with the whole line.
  if (line.size() < 3 || !family)
    return {line + ": " + Pick(ParamsTexts::kInvalidWrite, languageIndex), "", false};
  return Planner(line, *family, slave, firstPass, languageIndex).plan();
}

std::optional<std::string> UnwritableReason(const std::string& line, int languageIndex) {
  std::string probe = line;
  // The content is what an edit mends: any readable one will do.
  const std::size_t at = probe.rfind('C');
  if (ClassifyEntry(line) != EntryKind::Direction && at != std::string::npos) {
    probe.replace(at + 1, std::min<std::size_t>(5, probe.size() - at - 1), FiveDigits(0));
  }
  // The probe uses slave 0 and the first pass. Any non-empty request means some content makes the
  // line writable.
  const WritePlan plan = PlanWrite(probe, 0, true, languageIndex);
  if (!plan.request.empty()) return std::nullopt;
  return plan.progressLine;
}
