/*
 * Turns the window's choices into index ranges over a family's baud list, protocol list and
 * address span, then walks every combination of those ranges. PrepareCandidates widens a ticked
 * item to its whole range and pins an unticked one to its selected entry, clamped into range.
 * CandidateCursor steps through the product that DetectCandidates::count sizes.
 */
#include "autodetect/detect_candidates.h"

#include <algorithm>

namespace {

// An empty list gives -1.
int LastIndex(std::size_t size) { return static_cast<int>(size) - 1; }

}  // namespace

DetectCandidates PrepareCandidates(const DetectChoice& choice, const DetectFamily& family) {
  DetectCandidates c;
  const int baudLast = LastIndex(family.baudList.size());
  const int protocolLast = LastIndex(family.protocolList.size());
  if (choice.baudTicked) {
    c.BaudFirst = 0;
    c.BaudLast = baudLast;
  } else {
    // An out-of-range selection is pulled to the nearest end. For example, index 9 in a six-entry
    // list becomes 5.
    c.BaudFirst = c.BaudLast = std::clamp(choice.baudIndex, 0, baudLast);
  }
  if (choice.protocolTicked) {
    c.ProtocolFirst = 0;
    c.ProtocolLast = protocolLast;
  } else {
    c.ProtocolFirst = c.ProtocolLast = std::clamp(choice.protocolIndex, 0, protocolLast);
  }
  if (choice.addressTicked) {
    c.AddressFirst = 0;
    c.AddressLast = family.highestAddress;
  } else {
    c.AddressFirst = c.AddressLast = std::clamp(choice.address, 0, family.highestAddress);
  }
  return c;
}

// Address wraps first, then protocol, then baud. With addresses 0..2 and protocols 0..1, (baud 0,
// protocol 0, address 2) moves to (0, 1, 0). After the last combination it returns false and
// leaves current() on that combination.
bool CandidateCursor::advance() {
  if (at_.Address < range_.AddressLast) {
    ++at_.Address;
  } else if (at_.ProtocolIndex < range_.ProtocolLast) {
    ++at_.ProtocolIndex;
    at_.Address = range_.AddressFirst;
  } else if (at_.BaudIndex < range_.BaudLast) {
    ++at_.BaudIndex;
    at_.ProtocolIndex = range_.ProtocolFirst;
    at_.Address = range_.AddressFirst;
  } else {
    return false;
  }
  return true;
}
