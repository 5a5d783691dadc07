/*
 * Builds a failure message in the chosen language. It fills the %1 and %2 slots of a template in
 * both languages with the failure's address and wait. Kind Other, or any kind the switch does not
 * list, falls back to the address followed by the system's own words.
 */
#include "comm/network_failure.h"

#include "comm/line_text.h"
#include "core/text.h"

namespace {

constexpr Text kRefused{"Connection refused: %1", "連線被拒絕: %1"};
constexpr Text kNoAnswer{"No answer from %1 within %2 s", "%1 在 %2 秒內沒有回應"};
constexpr Text kClosedByServer{"Connection closed by the server", "伺服器已關閉連線"};
constexpr Text kHostNotFound{"Host not found: %1", "找不到主機: %1"};

}  // namespace

std::string NetworkWhereText(const NetworkAddress& address) {
  const std::string text = NetworkAddressText(address);
  const std::size_t schemeEnd = text.find("://");
  return VisibleLineText(schemeEnd == std::string::npos ? text : text.substr(schemeEnd + 3));
}

std::string NetworkFailureText(const NetworkFailure& failure, int languageIndex) {
  switch (failure.kind) {
    case NetworkFailureKind::Refused:
      return FillText(Pick(kRefused, languageIndex), {failure.where});
    case NetworkFailureKind::NoAnswer:
      return FillText(Pick(kNoAnswer, languageIndex),
                      {failure.where, std::to_string(failure.waitedSeconds)});
    case NetworkFailureKind::ClosedByServer:
      return Pick(kClosedByServer, languageIndex);
    case NetworkFailureKind::HostNotFound:
      return FillText(Pick(kHostNotFound, languageIndex), {failure.where});
    case NetworkFailureKind::Other:
      break;
  }
  return failure.where + ": " + failure.systemWords;
}
