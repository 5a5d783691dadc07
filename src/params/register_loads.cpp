/*
 * Two operations that their caller steps through. Each step() call returns either one read request
 * with the ReadItem its answer becomes, or Completed. DirFreqLoad sends one request and then
 * completes. AddressLoad moves a cursor from the start register to the last, one register per
 * call. Both end by re-enabling the list commands, whether they completed or not.
 */
#include "params/register_loads.h"

#include <algorithm>

#include "core/hex_text.h"
#include "params/parameter_requests.h"
#include "params/params_texts.h"

namespace {

constexpr std::int64_t kLastRegister = 0xFFFF;

}  // namespace

const Text& DirFreqLoad::endText() const { return ParamsTexts::kLoadedIn; }

OperationStep DirFreqLoad::step(const OperationContext& context) {
  // A position above zero means the single request has gone, so this call completes.
  if (context.progress.position() > 0) return OperationStep::Completed();
  context.addLine(context.text(ParamsTexts::kLoadDirFreq));
  context.progress.countRequests();
  context.moveTo(context.progress.position() + 1);
  Awaited awaited;
  awaited.kind = Awaited::Kind::Read;
  awaited.item = DirFreqReadItem();
  return OperationStep::Send(DirFreqRequest(context.slave), awaited);
}

void DirFreqLoad::end(const OperationContext& context, bool) { context.list.enableListCommands(); }

// For example, start FFF0h with count 32 clamps last_ to FFFFh, giving a total of 16. The cursor
// starts one before the start, so the first step reads the start itself.
AddressLoad::AddressLoad(std::int64_t start, int count, const bool& byteFunction)
    : start_(start),
      last_(std::min<std::int64_t>(start - 1 + count, kLastRegister)),
      cursor_(start - 1),
      byteFunction_(byteFunction) {}

const Text& AddressLoad::endText() const { return ParamsTexts::kLoadedIn; }

OperationStep AddressLoad::step(const OperationContext& context) {
  if (cursor_ >= last_) return OperationStep::Completed();
  ++cursor_;
  const auto address = static_cast<std::uint32_t>(cursor_);
  context.addLine(std::string(context.text(ParamsTexts::kLoadingAdr)) +
                  NumberToText(address, 16, 4) + "......");
  // The box is read through the reference at each step, so a change during the load affects later
  // requests. Families without byte loads always read registers.
  const bool byte = byteFunction_ && ParameterRequestsOf(context.family).byteLoad;
  context.progress.countRequests();
  context.moveTo(context.progress.position() + 1);
  Awaited awaited;
  awaited.kind = Awaited::Kind::Read;
  awaited.item = AddressReadItem(address, byte, static_cast<std::uint32_t>(start_),
                                 static_cast<std::uint32_t>(last_));
  return OperationStep::Send(AddressLoadRequest(context.slave, address, byte), awaited);
}

void AddressLoad::end(const OperationContext& context, bool) { context.list.enableListCommands(); }
