#include "params/parameter_load.h"

#include <algorithm>

#include "core/hex_text.h"
#include "params/answer_entries.h"
#include "params/parameter_requests.h"
#include "params/params_texts.h"

ParameterLoad::ParameterLoad(Family family, const LoadRanges& ranges,
                             const std::array<bool, kGroupCount>& groupTicked,
                             const bool& allGroups)
    : groupTicked_(groupTicked), allGroups_(allGroups) {
  const std::optional<int> last = ranges.lastGroup(family);
  if (!last) {
    // Pr.0 to Pr.MaxPrNumber: one more request than the number.
    total_ = ranges.MaxPrNumber(family).value_or(0) + 1;
    return;
  }
  if (allGroups_) {
    total_ = ranges.AllGroupsCount(family);
    return;
  }
  group_ = *last + 1;
  for (int group = *last; group >= 0; --group) {
    if (!groupTicked_[static_cast<std::size_t>(group)]) continue;
    total_ += ranges.GroupMaxPr(family, group).value_or(0) + 1;
    group_ = group;
  }
}

const Text& ParameterLoad::endText() const { return ParamsTexts::kLoadedIn; }

int ParameterLoad::nextGroup(const OperationContext& context, int group) const {
  const int last = context.ranges.lastGroup(context.family).value_or(-1);
  for (int next = group + 1; next <= last; ++next) {
    if (allGroups_ || groupTicked_[static_cast<std::size_t>(next)]) return next;
  }
  return last + 1;
}

OperationStep ParameterLoad::step(const OperationContext& context) {
  const Family family = context.family;
  const LoadRanges& ranges = context.ranges;
  const FamilyParameterRequests& requests = ParameterRequestsOf(family);
  ++index_;
  std::uint32_t address = 0;
  int lastIndex = 0;
  if (const std::optional<int> last = ranges.lastGroup(family)) {
    if (group_ <= *last && index_ > ranges.GroupMaxPr(family, group_).value_or(-1)) {
      index_ = 0;
      group_ = nextGroup(context, group_);
    }
    if (group_ > *last) return OperationStep::Completed();
    address = static_cast<std::uint32_t>(group_ << 8 | index_);
    lastIndex = ranges.GroupMaxPr(family, group_).value_or(0);
  } else {
    if (index_ > ranges.MaxPrNumber(family).value_or(-1)) return OperationStep::Completed();
    address = static_cast<std::uint32_t>(index_);
    lastIndex = ranges.MaxPrNumber(family).value_or(0);
  }
  if (const int block = std::min(blockSize(context, lastIndex), requests.blockLoad); block > 1) {
    // The block's progress lines are written when its answer has come, as a single read's.
    blockCount_ = block;
    context.progress.countRequests(block);
    Awaited awaited;
    awaited.kind = Awaited::Kind::Block;
    awaited.blockCount = block;
    return OperationStep::Send(RegisterReadRequest(context.slave, address, block), awaited);
  }
  if (singleReads_ > 0) --singleReads_;
  context.addLine(loadingLine(context));
  context.progress.countRequests();
  context.moveTo(context.progress.position() + 1);
  Awaited awaited;
  awaited.kind = Awaited::Kind::Read;
  awaited.item = ParameterReadItem(family, ranges, static_cast<std::uint32_t>(group_),
                                   static_cast<std::uint32_t>(index_));
  return OperationStep::Send(requests.load(context.slave, RequestAddressText(requests, address)),
                             awaited);
}

std::string ParameterLoad::loadingLine(const OperationContext& context) const {
  if (context.ranges.hasGroups(context.family)) {
    return std::string(context.text(ParamsTexts::kLoadingPr)) + std::to_string(group_) + "-" +
           NumberToText(static_cast<std::uint32_t>(index_), 10, 2) + "....";
  }
  return std::string(context.text(ParamsTexts::kLoadingPr)) + std::to_string(index_) + "......";
}

// How many parameters from the cursor up to `lastIndex` one block read may take: one (a single
// read) in the tick pacing, with block reads off and while a failed block is read again.
int ParameterLoad::blockSize(const OperationContext& context, int lastIndex) const {
  if (!context.blockReads || singleReads_ > 0) return 1;
  return std::max(lastIndex - index_ + 1, 1);
}

// Every parameter of a good block gets the progress line and the list line a single read gives.
void ParameterLoad::blockAnswered(const OperationContext& context, const AnswerMessage& message) {
  const int first = index_;
  for (int n = 0; n < blockCount_; ++n) {
    AnswerMessage one = message;
    const auto at = message.data.begin() + 2 * n;
    one.data.assign(at, at + 2);
    index_ = first + n;
    context.addLine(loadingLine(context));
    context.moveTo(context.progress.position() + 1);
    context.append(context.text(ParamsTexts::kSucceed));
    context.list.placeLoadedEntry(ParameterEntryOf(context.family, one,
                                                   static_cast<std::uint32_t>(group_),
                                                   static_cast<std::uint32_t>(index_)));
    context.progress.countPlaced();
  }
  blockCount_ = 0;
}

// An exception, a wrong or garbled answer, or none: the block's parameters are read one by one,
// so a drive with holes in its table still gives every parameter it has.
void ParameterLoad::blockFailed(const OperationContext& context) {
  context.progress.countRequests(-blockCount_);
  singleReads_ = blockCount_;
  blockCount_ = 0;
  --index_;
}

void ParameterLoad::end(const OperationContext& context, bool) {
  context.list.enableListCommands();
}
