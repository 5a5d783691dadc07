#pragma once

#include <cstdint>
#include <string>

#include "core/family.h"
#include "core/hex_text.h"

// How one simulated drive is set up: its family and line, and how it misbehaves on purpose.
struct Misbehaviour {
  bool silent = false;   // never answers
  int lateMs = 0;        // every answer goes out this much later
  int splitPauseMs = 0;  // above 0: every answer in two pieces with this pause between
  // Above 0: only every n-th answer is late, or split, counted from a third (a split from two
  // thirds) of the way, so that they do not fall on the answers whose bits are flipped.
  int lateEvery = 0;
  int splitEvery = 0;
  int corruptEvery = 0;     // above 0: the checksum of every n-th answer is wrong
  int flipBitEvery = 0;     // above 0: one random bit anywhere in every n-th answer is flipped
  std::uint32_t seed = 1;   // chooses the flipped bits, so a run can be repeated
  bool garbage = false;     // every answer replaced by as many meaningless bytes
  bool strictLine = false;  // deaf unless the line runs at the drive's own baud and format
};

struct DriveConfig {
  Family family = Family::K;
  bool rtu = false;  // byte mode: Modbus RTU for K, W and x; always for G
  int address = 1;
  int baud = 9600;
  int dataBits = 7;
  char parity = 'N';  // N, E or O
  int stopBits = 2;
  Misbehaviour misbehaviour;
};

// What a pseudo-terminal tells of the line the program has set: baud, stop bits and odd parity.
// Data bits and even parity do not show, so they are not compared.
struct LineSettings {
  int baud = 0;
  int stopBits = 1;
  bool oddParity = false;
};

bool LineMatches(const DriveConfig& config, const LineSettings& line);

// Family defaults: G runs in byte mode at 4800 8,O,1; X and Q only know characters.
bool FamilyHasRtu(Family family);
void ApplyFamilyDefaults(DriveConfig& config);

// Bytes the drive sends, and the moment (in ms of the caller's clock) they are due.
struct Reply {
  std::int64_t atMs = 0;
  Bytes bytes;
};
