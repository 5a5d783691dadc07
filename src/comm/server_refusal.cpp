#include "comm/server_refusal.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// ser2net's texts for a port or a device that another connection holds.
constexpr std::array<std::string_view, 2> kRefusals = {"Port already in use\r\n",
                                                       "Port's device already in use\r\n"};

}  // namespace

Bytes ServerRefusal::take(const Bytes& bytes) {
  if (decided_) return bytes;
  held_.insert(held_.end(), bytes.begin(), bytes.end());
  const std::string_view held(reinterpret_cast<const char*>(held_.data()), held_.size());
  for (const std::string_view refusal : kRefusals) {
    if (held == refusal) {
      decided_ = true;
      words_ = std::string(refusal.substr(0, refusal.size() - 2));
      held_.clear();
      return {};
    }
    // Still the start of a refusal: wait for the rest.
    if (held.size() < refusal.size() && refusal.substr(0, held.size()) == held) return {};
  }
  decided_ = true;
  return std::exchange(held_, {});
}
