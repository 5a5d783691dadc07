#pragma once

#include <span>
#include <string_view>

// One drive family as the communication format dialog offers it: its one-letter code (case
// matters: X and x are different families), its name in the family list, the baud rates and
// protocol entries it may use, and the baud rate chosen with the family.
struct DriveFamily {
  char code;
  std::string_view displayName;
  std::span<const std::string_view> baudList;
  std::string_view defaultBaud;
  std::span<const std::string_view> protocolList;
};

// The seven families in the dialog's order; the index is what the dialog selects.
std::span<const DriveFamily> DriveFamilies();

// Family index 0 (K) for codes that name no family.
int FamilyIndexOfCode(char familyCode);
const DriveFamily& FamilyOfCode(char familyCode);

// The protocol lists, shared by several families and by the auto-detection.
extern const std::span<const std::string_view> kProtocolListK;
extern const std::span<const std::string_view> kProtocolListW;
extern const std::span<const std::string_view> kProtocolListX;
extern const std::span<const std::string_view> kProtocolListG;
extern const std::span<const std::string_view> kProtocolListJ;

// The port list of every setting.
std::span<const std::string_view> PortNames();

// Modbus families frame their requests with LRC or CRC; X and Q use STX/ETX and a sum; G sends
// its messages as they are.
inline bool IsModbusFamily(char familyCode) {
  return familyCode == 'K' || familyCode == 'W' || familyCode == 'x' || familyCode == 'J';
}
inline bool IsEtxFamily(char familyCode) { return familyCode == 'X' || familyCode == 'Q'; }
