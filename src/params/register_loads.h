#pragma once

#include <cstdint>

#include "params/parameter_operation.h"

// Load Dir. and Freq.: registers 2101h and 2102h in one read, two lines.
class DirFreqLoad final : public ParameterOperation {
 public:
  int slot() const override { return kLoadDirFreqSlot; }
  const Text& endText() const override;
  OperationStep step(const OperationContext& context) override;
  void end(const OperationContext& context, bool completed) override;
};

// Load arbitrary addresses: DataNumber registers from the start address, one a request, with
// function 04 (a byte each) where the byte box asks for it and the family reads bytes.
class AddressLoad final : public ParameterOperation {
 public:
  // Registers end at FFFFh.
  AddressLoad(std::int64_t start, int count, const bool& byteFunction);
  int total() const { return static_cast<int>(last_ - start_ + 1); }

  int slot() const override { return kLoadAddressesSlot; }
  const Text& endText() const override;
  OperationStep step(const OperationContext& context) override;
  void end(const OperationContext& context, bool completed) override;

 private:
  std::int64_t start_;
  std::int64_t last_;
  std::int64_t cursor_;
  const bool& byteFunction_;  // CheckBox_Byte, as it is at each request
};
