#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "params/family_lines.h"
#include "params/parameter_operation.h"
#include "params/write_journal.h"

// Where a write records the temporary values it gives: the journal (none: no record) and the
// drive, whose slave address is taken at each temporary value.
struct WriteJournalUse {
  WriteJournal* journal = nullptr;
  JournalDrive drive;
};

// Write list items to the drive: the lines of the window's family in order (the ticked ones, or
// those chosen, as `choice` says), then the restricted ones again, last recorded first, each with
// its own value. STOP in the first pass ends it, but the lines already written with a temporary
// value still get their own; a write ended before that names them. The list keeps its lines
// meanwhile (locked). Before a temporary value goes out it is recorded in the journal, and the
// entry is cleared once the drive has taken the parameter's own value; a journal that cannot be
// written stops the write before the temporary value goes out.
class ParameterWrite final : public ParameterOperation {
 public:
  ParameterWrite(const ParameterList& list, Family family, LineChoice choice,
                 WriteJournalUse journal = {});
  // The recovery: `lines`, parameters a write left at a temporary value, each written once with
  // its own value, its journal entry cleared when the drive has taken it.
  ParameterWrite(std::vector<std::string> lines, WriteJournalUse journal);

  // Its steps from the start: each line, and the restricted ones a second time; and the requests
  // among them (skipped and refused lines send none).
  int steps() const { return steps_; }
  int requests() const { return requests_; }

  int slot() const override { return kWriteSlot; }
  const Text& endText() const override;
  bool writes() const override { return true; }
  OperationStep step(const OperationContext& context) override;
  void writeAnswered(const OperationContext& context, bool taken) override;
  bool stop(const OperationContext& context) override;
  void end(const OperationContext& context, bool completed) override;

 private:
  // A parameter the drive may hold at a temporary value: its line's position and the slave
  // address it went to.
  struct Temporary {
    std::size_t position;
    std::uint32_t slave;
  };

  OperationStep writeLine(const OperationContext& context, std::size_t position, bool firstPass);
  const std::string& lineAt(const OperationContext& context, std::size_t position) const;
  std::vector<Temporary>::iterator temporaryAt(std::size_t position);
  JournalDrive driveAt(std::uint32_t slave) const;
  void stopForRestoring(const OperationContext& context);
  std::string leftTemporaryText(const OperationContext& context) const;

  LineChoice choice_;
  WriteJournalUse journal_;
  // The recovery's lines; empty for a write of the list.
  std::vector<std::string> ownLines_;
  bool ownValuesOnly_ = false;
  int steps_ = 0;
  int requests_ = 0;
  std::size_t next_ = 0;  // the list position the first pass goes on from
  // Positions of restricted lines, written again after the list, last recorded first.
  std::vector<std::size_t> deferred_;
  bool deferredHeaderDue_ = false;
  // STOP in the first pass: the deferred lines are still written, then the write ends with the
  // figures it had when stopped.
  bool restoringAfterStop_ = false;
  // Parameters whose temporary value went out and whose own value the drive has not yet taken,
  // in the order their temporary values went out.
  std::vector<Temporary> temporary_;
  // The position whose own value is on its way back, until its answer.
  std::optional<std::size_t> restoring_;
};
