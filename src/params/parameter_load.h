#pragma once

#include <array>

#include "params/parameter_operation.h"

// Load Parameters: group by group (families K, W, Q) or Pr.0 to the family's maximum parameter
// number, one parameter a request, or in fast exchange a group's parameters in blocks (W, J, x).
// A block the drive does not answer well is read again one parameter at a time.
class ParameterLoad final : public ParameterOperation {
 public:
  ParameterLoad(Family family, const LoadRanges& ranges,
                const std::array<bool, kGroupCount>& groupTicked, const bool& allGroups);

  // The parameters it reads.
  int total() const { return total_; }

  int slot() const override { return kLoadParametersSlot; }
  const Text& endText() const override;
  OperationStep step(const OperationContext& context) override;
  void blockAnswered(const OperationContext& context, const AnswerMessage& message) override;
  void blockFailed(const OperationContext& context) override;
  void end(const OperationContext& context, bool completed) override;

 private:
  int nextGroup(const OperationContext& context, int group) const;
  std::string loadingLine(const OperationContext& context) const;
  int blockSize(const OperationContext& context, int lastIndex) const;

  // The window's group boxes, as they are (locked while a load of groups runs).
  const std::array<bool, kGroupCount>& groupTicked_;
  const bool& allGroups_;
  int total_ = 0;
  int group_ = 0;
  int index_ = -1;
  int blockCount_ = 0;   // parameters in the block read in flight, from index_ on
  int singleReads_ = 0;  // parameters still read one at a time after a block failed
};
