/*
 * Reads the chosen lines of the window's family back from the drive, one request per step, each
 * step naming the answer it awaits and the list position it belongs to. step goes on from next_
 * and picks a direction-and-frequency read, an address read or a parameter read by the line's
 * kind; a line whose fields cannot be read gets its progress line with "Invalid data" and sends
 * nothing. Built by Keeping, the answers are stored per position by keepEntry and handed to done_
 * at end, and runs of consecutive parameters may go out as one block (blockStep, blockAnswered,
 * blockFailed); otherwise end enables the list commands again.
 */
#include "params/parameter_update.h"

#include "params/answer_entries.h"
#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/family_lines.h"
#include "params/parameter_requests.h"
#include "params/params_texts.h"

namespace {

// "Loading Pr.01-02....": a parameter line's progress line.
std::string LoadingLine(const OperationContext& context, const std::string& line) {
  // Three- and two-part numberings get six dots after the number, every other numbering four.
  const Numbering numbering = NumberingOf(context.family).numbering;
  const bool shortDots = numbering == Numbering::Three || numbering == Numbering::Two;
  return std::string(context.text(ParamsTexts::kLoadingPr)) + ParameterNumberText(line) +
         (shortDots ? "......" : "....");
}

}  // namespace

// A set done_ is what switches on keepEntry, block reads, the "read in" end text and the hand-over
// in end.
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
  // A position at or past the list's end means no chosen line of the family is left.
  const std::size_t at = NextLineOfFamily(list, context.family, next_, choice_);
  if (at >= list.size()) return OperationStep::Completed();
  const std::string line = list.at(at).text;
  // A line that cannot be read counts as a request too: it is seldom.
  context.progress.countRequests();
  context.moveTo(context.progress.position() + 1);
  // Set before any early return, so an unreadable line is passed over on the next step.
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
      // Direction and frequency lines send the same request; the awaited item carries the line's
      // position.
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
      const FamilyParameterRequests& requests = ParameterRequestsOf(context.family);
      const std::string progress = LoadingLine(context, line);
      const std::optional<ParameterKey> key = ReadParameterKey(line);
      if (!key) return invalid(progress);
      // After a failed block, that many parameter lines are read one at a time, so the block is
      // not tried again.
      if (singleReads_ > 0) {
        --singleReads_;
      } else if (done_ && context.blockReads && requests.blockLoad > 1) {
        // The request counted above is the block's first.
        if (std::optional<OperationStep> block = blockStep(context, at, *key)) return *block;
      }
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
  // Nothing is kept unless reading for a comparison and the item names a position inside the list.
  if (!done_ || !item.replaces || *item.replaces >= list.size()) return false;
  const std::size_t at = *item.replaces;
  // Grown only as needed; a position no answer reached stays empty.
  if (kept_.size() < list.size()) kept_.resize(list.size());
  kept_[at] = ReplacingEntry(item, message, family, list.at(at).text);
  return true;
}

void ParameterUpdate::end(const OperationContext& context, bool completed) {
  if (!done_) {
    context.list.enableListCommands();
    return;
  }
  // Exactly one entry per list line, empty where the drive gave none, whether or not the reading
  // ran through.
  kept_.resize(context.list.list().size());
  done_(kept_, completed);
}

std::optional<OperationStep> ParameterUpdate::blockStep(const OperationContext& context,
                                                        std::size_t at, const ParameterKey& key) {
  const ParameterList& list = context.list.list();
  const int most = ParameterRequestsOf(context.family).blockLoad;
  std::vector<std::size_t> block = {at};
  // A line joins only while it is the next chosen family line, a parameter with a readable key, in
  // the same group, at the next address: from 0x0102 at position 5, position 6 must be 0x0103 and
  // position 7 0x0104. The run also ends at blockLoad lines.
  for (std::size_t next = at + 1; next < list.size() && static_cast<int>(block.size()) < most;
       ++next) {
    if (NextLineOfFamily(list, context.family, next, choice_) != next) break;
    const std::optional<ParameterKey> following = ReadParameterKey(list.at(next).text);
    if (ClassifyEntry(list.at(next).text) != EntryKind::Parameter || !following ||
        following->group != key.group || following->address != key.address + block.size()) {
      break;
    }
    block.push_back(next);
  }
  // A run of one is left to the caller's single read.
  if (block.size() < 2) return std::nullopt;
  // The first read was counted and the bar moved by the caller; the others with the answer.
  context.progress.countRequests(static_cast<int>(block.size()) - 1);
  // The bar goes back by one because blockAnswered moves it once per line: for a block of four,
  // three more requests are counted and the bar ends where it stood.
  context.moveTo(context.progress.position() - 1);
  next_ = block.back() + 1;
  block_ = std::move(block);
  blockKey_ = key;
  Awaited awaited;
  awaited.kind = Awaited::Kind::Block;
  awaited.blockCount = static_cast<int>(block_.size());
  return OperationStep::Send(
      RegisterReadRequest(context.slave, key.address, static_cast<int>(block_.size())), awaited);
}

// Every line of a good block gets the progress line and the entry a single read gives.
void ParameterUpdate::blockAnswered(const OperationContext& context, const AnswerMessage& message) {
  const ParameterList& list = context.list.list();
  if (kept_.size() < list.size()) kept_.resize(list.size());
  for (std::size_t n = 0; n < block_.size(); ++n) {
    AnswerMessage one = message;
    // Register n is the two data bytes at 2 * n; each line gets a copy of the answer holding only
    // those two.
    const auto from = message.data.begin() + static_cast<std::ptrdiff_t>(2 * n);
    one.data.assign(from, from + 2);
    context.addLine(LoadingLine(context, list.at(block_[n]).text));
    context.moveTo(context.progress.position() + 1);
    context.append(context.text(ParamsTexts::kSucceed));
    // Addresses follow each other, so line n is parameter index blockKey_.index + n of the same
    // group.
    kept_[block_[n]] = ParameterEntryOf(context.family, one, blockKey_.group,
                                        blockKey_.index + static_cast<std::uint32_t>(n));
    context.progress.countPlaced();
  }
  block_.clear();
}

void ParameterUpdate::blockFailed(const OperationContext& context) {
  // Takes back all the block's counted requests (the caller's one and blockStep's rest), sends
  // next_ back to the block's first line, and has its lines read singly; the bar had moved up and
  // back, so each single read moves it again.
  context.progress.countRequests(-static_cast<int>(block_.size()));
  singleReads_ = static_cast<int>(block_.size());
  next_ = block_.front();
  block_.clear();
}
