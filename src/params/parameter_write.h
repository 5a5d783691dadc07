#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "params/family_lines.h"
#include "params/parameter_operation.h"

// Write list items to the drive: the lines of the window's family in order (the ticked ones, or
// those chosen, as `choice` says), then the restricted ones again, last recorded first, each with
// its own value. STOP in the first pass ends it, but the lines already written with a temporary
// value still get their own; a write ended before that names them. The list keeps its lines
// meanwhile (locked).
class ParameterWrite final : public ParameterOperation {
 public:
  ParameterWrite(const ParameterList& list, Family family, LineChoice choice);

  // Its steps from the start: each line, and the restricted ones a second time; and the requests
  // among them (skipped and refused lines send none).
  int steps() const { return steps_; }
  int requests() const { return requests_; }

  int slot() const override { return kWriteSlot; }
  const Text& endText() const override;
  bool writes() const override { return true; }
  OperationStep step(const OperationContext& context) override;
  bool stop(const OperationContext& context) override;
  void end(const OperationContext& context, bool completed) override;

 private:
  OperationStep writeLine(const OperationContext& context, std::size_t position, bool firstPass);
  std::string leftTemporaryText(const OperationContext& context) const;

  LineChoice choice_;
  int steps_ = 0;
  int requests_ = 0;
  std::size_t next_ = 0;  // the list position the first pass goes on from
  // Positions of restricted lines, written again after the list, last recorded first.
  std::vector<std::size_t> deferred_;
  bool deferredHeaderDue_ = false;
  // STOP in the first pass: the deferred lines are still written, then the write ends with the
  // figures it had when stopped.
  bool restoringAfterStop_ = false;
};
