#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "comm/answer_end.h"
#include "core/family.h"

// How a family frames its requests: Modbus (ASCII with LRC or RTU with CRC), STX ... ETX and a
// sum (X, Q), or sent as they are (G). Each has its units (comm/framing.h), found by FramingOf.
enum class Framing { Modbus, StxEtx, Plain };
inline constexpr std::array<Framing, 3> kAllFramings = {Framing::Modbus, Framing::StxEtx,
                                                        Framing::Plain};

// Which command panel the status monitor shows: Panel_SCmd, Panel_MCmd or Panel_ACmd.
enum class CommandPanel { Standard, M, A };

// Everything that subsystems need to know about a family, in one row. Subsystems with facts of
// their own (status layouts, indicator rows, parameter layouts, probing candidates) keep them in
// their own tables keyed by Family.
struct DriveFamily {
  Family family;
  // The communication format dialog: the name in its list, the baud rates and protocol entries
  // the family may use, and the baud rate chosen with the family.
  std::string_view displayName;
  std::span<const std::string_view> baudList;
  std::string_view defaultBaud;
  std::span<const std::string_view> protocolList;

  Framing framing;
  // How the auto-detection reads an answer that its framing ends by a character (J's at the ETX
  // rule); answers ended by quiet ticks stay so.
  AnswerEnd probeAnswerEnd;
  std::uint32_t highestAddress;

  // The status request of the Modbus families: registers read from 2100h (0 for the others).
  int statusRegisters;

  CommandPanel panel;
  bool broadcasts;              // requests may go to all drives at once
  bool hasJogResetEf;           // false: the status monitor disables JOG, RESET and EF
  bool handsOverControl;        // frequency and operation commands can be handed to the line
  bool writesEnteredFrequency;  // a frequency typed into the box is written at once
  bool frequencyInCommands;     // the frequency goes inside the run, stop and reset requests
};

// The seven families in the dialog's order; the index is what the dialog selects.
std::span<const DriveFamily> DriveFamilies();
const DriveFamily& DescriptionOf(Family family);
int FamilyIndexOf(Family family);

// The protocol lists, shared by several families and by the auto-detection.
extern const std::span<const std::string_view> kProtocolListK;
extern const std::span<const std::string_view> kProtocolListW;
extern const std::span<const std::string_view> kProtocolListX;
extern const std::span<const std::string_view> kProtocolListG;
extern const std::span<const std::string_view> kProtocolListJ;

// The port list of every setting.
std::span<const std::string_view> PortNames();

inline bool IsModbusFamily(Family family) {
  return DescriptionOf(family).framing == Framing::Modbus;
}
inline bool IsEtxFamily(Family family) { return DescriptionOf(family).framing == Framing::StxEtx; }
