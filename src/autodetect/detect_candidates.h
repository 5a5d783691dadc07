#pragma once

#include <cstdint>

#include "autodetect/detect_families.h"

// What the window's controls hold when the candidates are prepared: the selected list entries,
// the three tick boxes and the number in the address field.
struct DetectChoice {
  int baudIndex = 0;
  int protocolIndex = 0;
  bool baudTicked = false;
  bool protocolTicked = false;
  bool addressTicked = false;
  std::int32_t address = 1;
};

// The ranges to probe: a ticked item runs over its whole list (or every address of the family),
// an unticked one keeps the selected entry.
struct DetectCandidates {
  int BaudFirst = 0;
  int BaudLast = 0;
  int ProtocolFirst = 0;
  int ProtocolLast = 0;
  std::int32_t AddressFirst = 0;
  std::int32_t AddressLast = 0;

  int count() const {
    return (BaudLast - BaudFirst + 1) * (ProtocolLast - ProtocolFirst + 1) *
           (AddressLast - AddressFirst + 1);
  }
};

DetectCandidates PrepareCandidates(const DetectChoice& choice, const DetectFamily& family);

// One combination of the candidates, as list indexes and an address.
struct Combination {
  int BaudIndex = 0;
  int ProtocolIndex = 0;
  std::int32_t Address = 0;
};

// Walks the combinations: address fastest, then protocol, then baud. It starts one address before
// the first, so the first advance gives the first combination.
class CandidateCursor {
 public:
  CandidateCursor() = default;
  explicit CandidateCursor(const DetectCandidates& candidates)
      : range_(candidates),
        at_{candidates.BaudFirst, candidates.ProtocolFirst, candidates.AddressFirst - 1} {}

  // The next combination; false when all have been given.
  bool advance();
  const Combination& current() const { return at_; }

 private:
  DetectCandidates range_;
  Combination at_;
};
