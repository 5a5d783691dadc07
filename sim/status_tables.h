#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/family.h"

#include "sim/drive_model.h"

// The values a drive reports in its status, each in the unit its family uses.
enum class Reading {
  ErrorNumber,
  StatusWord,
  FrequencyCommand,  // 0.01 Hz
  OutputFrequency,   // 0.01 Hz
  CurrentCentiAmps,
  CurrentDeciAmps,
  DcBusVolts,
  DcBusDeciVolts,
  OutputDeciVolts,
  MultiStep,
  PlcStep,
  PlcTime,
  Counter,
};

// What the drive knows beside its motor: whether frequency and operation come from the line.
struct SourceFlags {
  bool frequencyFromLine = false;
  bool operationFromLine = false;
};

std::uint16_t Read(Reading reading, Family family, const DriveModel& model, SourceFlags sources);

// The status word of the family. K and J code run state and direction in two bits each (00
// stopped, 01 accelerating, 10 decelerating, 11 at speed; 00 forward, 01 forward turning to
// reverse, 10 reverse turning to forward, 11 reverse); W, x, X and Q give one bit per lamp (RUN,
// STOP, JOG, FWD, REV). Bit 9: frequency from the line, bit 10: operation from the line, bit 12:
// turning forward (where the direction read looks).
std::uint16_t StatusWord(Family family, const DriveModel& model, SourceFlags sources);

// The registers from 2100h of a Modbus family, in order (11 for K, 10 for W and x, 7 for J; none
// for the others).
std::span<const Reading> StatusRegisters(Family family);

// The fields of the X/Q status answer, in order, with their number of hex digits.
struct StatusField {
  Reading reading;
  int digits;
};
const std::vector<StatusField>& CharacterStatusFields();

// Family G's status characters for item 03: the first has bit 0 while the output holds or
// ramps down a running motor, bit 1 while turning in reverse, bit 2 while jogging; the second
// bit 0 while RUN is commanded and bit 1 while reverse is commanded. Both are digits '0'..'7'.
char GStatusFirst(const DriveModel& model);
char GStatusSecond(const DriveModel& model);
