/*
 * Implements the exchange flag's hand-over between holders and the forwarding of message lines to
 * the sink.
 */
#include "core/program.h"

bool ExchangeBusyFlag::acquire(const void* holder) {
  // A null holder is refused, and the current holder may acquire again.
  if (holder == nullptr || (holder_ != nullptr && holder_ != holder)) return false;
  holder_ = holder;
  // Every successful acquire clears the waiting note.
  othersWaiting_ = false;
  return true;
}

void ExchangeBusyFlag::release(const void* holder) {
  if (isHeldBy(holder)) holder_ = nullptr;
}

void Program::ShowMessageLine(const std::string& text) const {
  if (messageSink_ != nullptr) messageSink_->showMessageLine(text);
}
