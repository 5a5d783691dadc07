#pragma once

#include <cstddef>

#include "params/parameter_operation.h"

// Update all (or the ticked) list items: each line of the window's family read again from the
// drive, its entry replacing the line where it stands; a line whose fields cannot be read says
// so and is left.
class ParameterUpdate final : public ParameterOperation {
 public:
  explicit ParameterUpdate(bool tickedOnly) : tickedOnly_(tickedOnly) {}

  int slot() const override { return kUpdateSlot; }
  const Text& endText() const override;
  OperationStep step(const OperationContext& context) override;
  void end(const OperationContext& context, bool completed) override;

 private:
  bool tickedOnly_;
  std::size_t next_ = 0;  // the list position to go on from
};
