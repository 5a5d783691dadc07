#include "params/parameter_write.h"

#include <utility>

#include "params/entry_fields.h"
#include "params/family_lines.h"
#include "params/params_texts.h"
#include "params/write_plan.h"

ParameterWrite::ParameterWrite(const ParameterList& list, Family family, LineChoice choice)
    : choice_(std::move(choice)) {
  for (std::size_t at = NextLineOfFamily(list, family, 0, choice_); at < list.size();
       at = NextLineOfFamily(list, family, at + 1, choice_)) {
    // The language and the slave address do not change what is sent or recorded.
    const WritePlan plan = PlanWrite(list.at(at).text, 0, true, 0);
    steps_ += plan.record ? 2 : 1;
    requests_ += (plan.request.empty() ? 0 : 1) + (plan.record ? 1 : 0);
  }
}

const Text& ParameterWrite::endText() const { return ParamsTexts::kWrittenIn; }

OperationStep ParameterWrite::step(const OperationContext& context) {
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
  const WritePlan plan =
      PlanWrite(context.list.list().at(position).text, context.slave, firstPass, context.language);
  context.addLine(plan.progressLine);
  if (plan.record) deferred_.push_back(position);
  if (!plan.request.empty()) context.progress.countRequests();
  context.moveTo(context.progress.position() + 1);
  if (plan.request.empty()) return OperationStep::Nothing();
  Awaited awaited;
  awaited.kind = Awaited::Kind::Write;
  awaited.firstPass = firstPass;
  return OperationStep::Send(plan.request, awaited);
}

bool ParameterWrite::stop(const OperationContext& context) {
  // A STOP while the temporary values are given back lets that finish.
  if (restoringAfterStop_) return true;
  if (deferred_.empty()) return false;
  restoringAfterStop_ = true;
  context.progress.noteStop();
  next_ = context.list.list().size();
  context.addLine(context.text(ParamsTexts::kRestoringAfterStop));
  return true;
}

std::string ParameterWrite::leftTemporaryText(const OperationContext& context) const {
  std::string names;
  // Last recorded first, the order in which they would have been written.
  for (auto at = deferred_.rbegin(); at != deferred_.rend(); ++at) {
    if (!names.empty()) names += ", ";
    names += "Pr." + ParameterNumberText(context.list.list().at(*at).text);
  }
  return FillText(context.text(ParamsTexts::kLeftTemporary), {names});
}

void ParameterWrite::end(const OperationContext& context, bool completed) {
  if (!completed && !deferred_.empty()) context.addLine(leftTemporaryText(context));
  context.list.setLocked(false);
}
