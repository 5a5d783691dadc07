#include "params/parameter_write.h"

#include <algorithm>
#include <utility>

#include "params/entry_fields.h"
#include "params/family_lines.h"
#include "params/params_texts.h"
#include "params/write_plan.h"

ParameterWrite::ParameterWrite(const ParameterList& list, Family family, LineChoice choice,
                               WriteJournalUse journal)
    : choice_(std::move(choice)), journal_(std::move(journal)) {
  for (std::size_t at = NextLineOfFamily(list, family, 0, choice_); at < list.size();
       at = NextLineOfFamily(list, family, at + 1, choice_)) {
    // The language and the slave address do not change what is sent or recorded.
    const WritePlan plan = PlanWrite(list.at(at).text, 0, true, 0);
    steps_ += plan.record ? 2 : 1;
    requests_ += (plan.request.empty() ? 0 : 1) + (plan.record ? 1 : 0);
  }
}

ParameterWrite::ParameterWrite(std::vector<std::string> lines, WriteJournalUse journal)
    : journal_(std::move(journal)), ownLines_(std::move(lines)), ownValuesOnly_(true) {
  for (std::size_t at = 0; at < ownLines_.size(); ++at) {
    temporary_.push_back({at, journal_.drive.address});
    const WritePlan plan = PlanWrite(ownLines_[at], 0, false, 0);
    ++steps_;
    requests_ += plan.request.empty() ? 0 : 1;
  }
}

const Text& ParameterWrite::endText() const { return ParamsTexts::kWrittenIn; }

const std::string& ParameterWrite::lineAt(const OperationContext& context,
                                          std::size_t position) const {
  return ownValuesOnly_ ? ownLines_.at(position) : context.list.list().at(position).text;
}

std::vector<ParameterWrite::Temporary>::iterator ParameterWrite::temporaryAt(std::size_t position) {
  return std::find_if(temporary_.begin(), temporary_.end(),
                      [position](const Temporary& t) { return t.position == position; });
}

JournalDrive ParameterWrite::driveAt(std::uint32_t slave) const {
  JournalDrive drive = journal_.drive;
  drive.address = slave;
  return drive;
}

OperationStep ParameterWrite::step(const OperationContext& context) {
  if (ownValuesOnly_) {
    if (next_ < ownLines_.size() && !restoringAfterStop_) return writeLine(context, next_++, false);
    return restoringAfterStop_ ? OperationStep::Stopped() : OperationStep::Completed();
  }
  const ParameterList& list = context.list.list();
  const std::size_t at = NextLineOfFamily(list, context.family, next_, choice_);
  if (at < list.size()) {
    next_ = at + 1;
    deferredHeaderDue_ = true;
    return writeLine(context, at, true);
  }
  if (deferred_.empty()) {
    if (restoringAfterStop_) return OperationStep::Stopped();
    // The drive has the list now, edits included.
    context.list.clearEditMarks();
    return OperationStep::Completed();
  }
  if (deferredHeaderDue_) {
    context.addLine(std::string(context.text(ParamsTexts::kRestrictHeader)) +
                    ParamsTexts::kRestrictRule);
    deferredHeaderDue_ = false;
  }
  const std::size_t position = deferred_.back();
  deferred_.pop_back();
  return writeLine(context, position, false);
}

OperationStep ParameterWrite::writeLine(const OperationContext& context, std::size_t position,
                                        bool firstPass) {
  const std::string& line = lineAt(context, position);
  const WritePlan plan = PlanWrite(line, context.slave, firstPass, context.language);
  const bool holdsTemporary = temporaryAt(position) != temporary_.end();
  // The journal knows of a temporary value before the drive can hold it; without the record it
  // does not go out, and the write ends as at a STOP.
  if (plan.temporary && !holdsTemporary && journal_.journal != nullptr && !plan.request.empty()) {
    if (const FileError error = journal_.journal->record(driveAt(context.slave), line)) {
      context.addLine(FillText(context.text(ParamsTexts::kJournalFailed),
                               {journal_.journal->path(), FileErrorText(error, context.language)}));
      stopForRestoring(context);
      return OperationStep::Nothing();
    }
  }
  context.addLine(plan.progressLine);
  if (plan.record) deferred_.push_back(position);
  if (!plan.request.empty()) context.progress.countRequests();
  context.moveTo(context.progress.position() + 1);
  restoring_.reset();
  if (plan.request.empty()) return OperationStep::Nothing();
  // The drive may hold a temporary value from the moment its request goes out, answered or not.
  if (plan.temporary && !holdsTemporary) temporary_.push_back({position, context.slave});
  if (!firstPass && holdsTemporary) restoring_ = position;
  Awaited awaited;
  awaited.kind = Awaited::Kind::Write;
  awaited.firstPass = firstPass;
  return OperationStep::Send(plan.request, awaited);
}

void ParameterWrite::writeAnswered(const OperationContext& context, bool taken) {
  const std::optional<std::size_t> position = std::exchange(restoring_, std::nullopt);
  if (!taken || !position) return;
  const auto temporary = temporaryAt(*position);
  if (temporary == temporary_.end()) return;
  // An entry that cannot be cleared stays: a recovery then writes the own value once more.
  if (journal_.journal != nullptr) {
    journal_.journal->clear(driveAt(temporary->slave), lineAt(context, *position));
  }
  temporary_.erase(temporary);
}

void ParameterWrite::stopForRestoring(const OperationContext& context) {
  restoringAfterStop_ = true;
  context.progress.noteStop();
  next_ = ownValuesOnly_ ? ownLines_.size() : context.list.list().size();
}

bool ParameterWrite::stop(const OperationContext& context) {
  // A STOP while the temporary values are given back lets that finish.
  if (restoringAfterStop_) return true;
  if (ownValuesOnly_ || deferred_.empty()) return false;
  stopForRestoring(context);
  context.addLine(context.text(ParamsTexts::kRestoringAfterStop));
  return true;
}

// Only the parameters the drive may still hold at a temporary value: those written twice with
// their own value never left it.
std::string ParameterWrite::leftTemporaryText(const OperationContext& context) const {
  std::string names;
  for (const Temporary& t : temporary_) {
    if (!names.empty()) names += ", ";
    names += "Pr." + ParameterNumberText(lineAt(context, t.position));
  }
  return FillText(context.text(ParamsTexts::kLeftTemporary), {names});
}

void ParameterWrite::end(const OperationContext& context, bool /*completed*/) {
  if (!temporary_.empty()) context.addLine(leftTemporaryText(context));
  if (!ownValuesOnly_) context.list.setLocked(false);
}
