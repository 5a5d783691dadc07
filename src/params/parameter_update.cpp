#include "params/parameter_update.h"

#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/family_lines.h"
#include "params/parameter_requests.h"
#include "params/params_texts.h"

std::unique_ptr<ParameterUpdate> ParameterUpdate::Keeping(LineChoice choice, KeptEntries done) {
  auto update = std::make_unique<ParameterUpdate>(std::move(choice));
  update->done_ = std::move(done);
  return update;
}

const Text& ParameterUpdate::endText() const {
  return done_ ? ParamsTexts::kReadIn : ParamsTexts::kUpdatedIn;
}

OperationStep ParameterUpdate::step(const OperationContext& context) {
  const ParameterList& list = context.list.list();
  const std::size_t at = NextLineOfFamily(list, context.family, next_, choice_);
  if (at >= list.size()) return OperationStep::Completed();
  const std::string line = list.at(at).text;
  // A line that cannot be read counts as a request too: it is seldom.
  context.progress.countRequests();
  context.moveTo(context.progress.position() + 1);
  next_ = at + 1;
  const auto invalid = [&](const std::string& progress) {
    context.addLine(progress);
    context.append(context.text(ParamsTexts::kInvalidLoad));
    return OperationStep::Nothing();
  };
  Awaited awaited;
  awaited.kind = Awaited::Kind::Read;
  switch (ClassifyEntry(line)) {
    case EntryKind::Direction:
    case EntryKind::Frequency:
      context.addLine(context.text(ParamsTexts::kLoadDirFreq));
      awaited.item = DirFreqReadItem(at);
      return OperationStep::Send(DirFreqRequest(context.slave), awaited);
    case EntryKind::Address: {
      const std::string number = AddressEntryText(line);
      const std::string progress =
          std::string(context.text(ParamsTexts::kLoadingAdr)) + number.substr(0, 5) + "......";
      const std::optional<std::uint32_t> address = AddressEntryRegister(line);
      if (!address) return invalid(progress);
      context.addLine(progress);
      awaited.item = UpdatedAddressReadItem(*address, at);
      return OperationStep::Send(AddressLoadRequest(context.slave, *address, false), awaited);
    }
    case EntryKind::Parameter: {
      const Numbering numbering = NumberingOf(context.family).numbering;
      const FamilyParameterRequests& requests = ParameterRequestsOf(context.family);
      const bool shortDots = numbering == Numbering::Three || numbering == Numbering::Two;
      const std::string progress = std::string(context.text(ParamsTexts::kLoadingPr)) +
                                   ParameterNumberText(line) + (shortDots ? "......" : "....");
      const std::optional<ParameterKey> key = ReadParameterKey(line);
      if (!key) return invalid(progress);
      context.addLine(progress);
      awaited.item = ParameterReadItem(context.family, context.ranges, key->group, key->index, at);
      return OperationStep::Send(
          requests.load(context.slave, RequestAddressText(requests, key->address)), awaited);
    }
    case EntryKind::Unknown:
      break;
  }
  return invalid(line);
}

bool ParameterUpdate::keepEntry(const ReadItem& item, const AnswerMessage& message, Family family,
                                const ParameterList& list) {
  if (!done_ || !item.replaces || *item.replaces >= list.size()) return false;
  const std::size_t at = *item.replaces;
  if (kept_.size() < list.size()) kept_.resize(list.size());
  kept_[at] = ReplacingEntry(item, message, family, list.at(at).text);
  return true;
}

void ParameterUpdate::end(const OperationContext& context, bool completed) {
  if (!done_) {
    context.list.enableListCommands();
    return;
  }
  kept_.resize(context.list.list().size());
  done_(kept_, completed);
}
