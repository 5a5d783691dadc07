/*
 * Builds the refusal text for a family that a carrier cannot take: empty when CarrierTakes allows
 * it, otherwise the family's name followed by the kNoModbus sentence.
 */
#include "comm/carrier.h"

#include "comm/families.h"
#include "comm/framing.h"
#include "core/text.h"

namespace {

const Text kNoModbus = {
    " does not speak Modbus and cannot go through a Modbus TCP gateway "
    "(modbus-tcp://): lead the COM port to a device, socket:// or rfc2217://.",
    " 系列不使用 Modbus 協定，無法經由 Modbus TCP 閘道 (modbus-tcp://) "
    "通訊：請將通訊埠對應到裝置、socket:// 或 rfc2217://。"};

}  // namespace

std::string CarrierRefusal(Carrier carrier, Family family, int languageIndex) {
  if (CarrierTakes(carrier, family)) return {};
  // Language 1 names the family by its letter, other languages by its display name.
  const std::string name = languageIndex == 1 ? std::string(1, LetterOf(family))
                                              : std::string(DescriptionOf(family).displayName);
  return name + Pick(kNoModbus, languageIndex);
}
