#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "params/entry_fields.h"
#include "params/family_lines.h"
#include "params/parameter_operation.h"

// Update all (or the ticked) list items: each line of the window's family read again from the
// drive, its entry replacing the line where it stands; a line whose fields cannot be read says
// so and is left.
//
// Read for a comparison (`Keeping`), the list stays as it is: the entries are kept per line
// position and handed over at the end, a line the drive did not answer for without one.
class ParameterUpdate final : public ParameterOperation {
 public:
  explicit ParameterUpdate(LineChoice choice) : choice_(std::move(choice)) {}
  // Per list line what the drive answered for it, and whether the reading ran through.
  using KeptEntries =
      std::function<void(const std::vector<std::optional<std::string>>& entries, bool completed)>;
  static std::unique_ptr<ParameterUpdate> Keeping(LineChoice choice, KeptEntries done);

  int slot() const override { return kUpdateSlot; }
  const Text& endText() const override;
  OperationStep step(const OperationContext& context) override;
  bool keepEntry(const ReadItem& item, const AnswerMessage& message, Family family,
                 const ParameterList& list) override;
  void blockAnswered(const OperationContext& context, const AnswerMessage& message) override;
  void blockFailed(const OperationContext& context) override;
  void end(const OperationContext& context, bool completed) override;

 private:
  LineChoice choice_;
  std::size_t next_ = 0;  // the list position to go on from
  KeptEntries done_;      // set when the entries are kept
  std::vector<std::optional<std::string>> kept_;
  // Fast exchange, read for a comparison: lines of one group whose parameters follow each other
  // are read in one block where the family reads blocks; a block that fails is read again one
  // line at a time.
  std::optional<OperationStep> blockStep(const OperationContext& context, std::size_t at,
                                         const ParameterKey& key);
  std::vector<std::size_t> block_;  // the positions of the block in flight
  ParameterKey blockKey_;           // its first parameter
  int singleReads_ = 0;
};
