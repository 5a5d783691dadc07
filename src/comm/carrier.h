#pragma once

#include <string>

#include "core/family.h"

// What carries the frames between the program and the drive. A serial line: a local device, or
// a device server's raw socket or RFC 2217 port, which pass the line's bytes as they are. A
// Modbus TCP gateway: it takes Modbus messages in MBAP frames and puts them on its own line, so
// only the Modbus families can go through it.
enum class Carrier { SerialLine, ModbusTcp };

// Why a family's requests cannot go through the carrier, in the user's language; empty when they
// can.
std::string CarrierRefusal(Carrier carrier, Family family, int languageIndex);
