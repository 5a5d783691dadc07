#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/family.h"

// One family as the auto-detection offers it: the baud and protocol entries it probes, the highest
// slave address it may have, and the request that asks a drive of the family to say something.
struct DetectFamily {
  Family family;
  std::string_view displayName;  // "Series K"
  std::span<const std::string_view> baudList;
  std::span<const std::string_view> protocolList;
  std::int32_t highestAddress;  // the lowest is 0 for every family
  // The probe request text for SendFrame, without frame or checksum.
  std::string (*probeRequest)(std::int32_t address);
};

// K, G, W, Q, X in the order of the window's family list. Families x and J are not offered.
std::span<const DetectFamily> DetectFamilies();

// The row of the family code; nullptr for a family the auto-detection does not offer.
const DetectFamily* FindDetectFamily(Family family);
