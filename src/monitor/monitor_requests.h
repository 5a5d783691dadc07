#pragma once

#include <cstdint>
#include <string>

#include "core/family.h"

// Request texts of the status monitor, before framing: for the Modbus families the hex text, for
// X and Q the message from STX to ETX, for G the complete message.

// What every family G request carries after its letter: 03 hex, then 02 hex to all drives
// (broadcast) or 01 hex to the addressed one.
struct GRouting {
  std::uint32_t address = 1;
  bool broadcast = false;
};

// The status request of a family; gItem (0..3) is the item a family G request asks for.
std::string StatusRequest(Family family, std::uint32_t address, bool broadcast, int gItem);

// Whether the family's status request asks for one item at a time (family G), in the rotation
// that all its monitors share.
bool StatusAsksOneItem(Family family);

// The next item of the shared family G rotation: 0, 1, 2, 3, 0, ...
int NextGItem(int gItemIndex);

// Panel of the Modbus families (K, W, x, J): one register write each.
enum class StandardCommand { RUN, STOP, JOG, FWD, REV, ChangeDir, EF, RESET };
std::string StandardCommandRequest(StandardCommand command, std::uint32_t address);

// Panel of family G; run, stop and reset carry the frequency command in tenths of a hertz.
enum class GCommand { FWDRUN, REVRUN, FSTOP, RSTOP, FWDJOG, REVJOG, RESET };
std::string GCommandRequest(GCommand command, const GRouting& routing,
                            std::uint32_t frequencyCommand);

// Panel of families X and Q.
enum class MCommand { FWDRUN, REVRUN, STOP, FWDJOG, REVJOG, EF, RESET };
std::string MCommandRequest(MCommand command, std::uint32_t address);

// The request that clears an X/Q drive's communication error (the same as the RESET button).
std::string XQResetRequest(std::uint32_t address);

// Hand the frequency command or the operation command to the serial line. Empty for family J,
// which has neither.
enum class ControlSource { FreqCom, PU };
std::string ControlSourceRequest(Family family, ControlSource which, const GRouting& routing);

// The write of the frequency command (hundredths of a hertz). Empty for family G, which sends
// its frequency inside its run, stop and reset requests.
std::string FrequencyWriteRequest(Family family, std::uint32_t address,
                                  std::uint32_t frequencyCommand);
