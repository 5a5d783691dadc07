/*
 * Turns a DriveModel's state into the values a drive reports, one Reading at a time, each in its
 * family's unit. StatusWord builds the family's status word, using either two-bit run and
 * direction codes or one bit per lamp. StatusRegisters and CharacterStatusFields give the order of
 * readings that the Modbus and character framings report. Read evaluates each entry of those
 * lists. GStatusFirst and GStatusSecond pack family G's status into single digit characters.
 */
#include "sim/status_tables.h"

#include <array>

#include "sim/sim_families.h"

namespace {

using R = Reading;

// Gives the two-bit run code. Accelerating is 1 and at speed is 3.
int RunCode(DriveModel::Phase phase) {
  switch (phase) {
    case DriveModel::Phase::Stopped:
      return 0;
    case DriveModel::Phase::Accelerating:
      return 1;
    case DriveModel::Phase::Decelerating:
      return 2;
    case DriveModel::Phase::AtSpeed:
      return 3;
  }
  // Reached only for a value outside the four listed phases.
  return 0;
}

// Compares the actual and commanded direction. For example, turning reverse while forward is
// commanded gives 2, meaning reverse turning to forward.
int DirectionCode(const DriveModel& m) {
  if (m.reverseTurning() == m.reverseCommanded()) return m.reverseTurning() ? 3 : 0;
  return m.reverseTurning() ? 2 : 1;
}

}  // namespace

std::uint16_t StatusWord(Family family, const DriveModel& m, SourceFlags sources) {
  unsigned word = 0;
  if (SimFamilyOf(family).runDirectionCodes) {
    // The run code takes bits 0–1 and the direction code bits 3–4. For example, accelerating
    // forward toward a reverse command gives 1 | 1 << 3 = 9.
    word = RunCode(m.phase()) | DirectionCode(m) << 3;
  } else {
    // Lamp layout: RUN stays lit while the motor still turns after a stop command. STOP is lit
    // whenever run is not commanded.
    const bool running = m.runCommanded() || m.turning();
    word |= running ? 1u : 0u;
    word |= m.runCommanded() ? 0u : 2u;
    // While direction changes, FWD and REV are both lit. FWD goes out only when turning and
    // command are both reverse.
    word |= (!m.reverseTurning() || !m.reverseCommanded()) ? 8u : 0u;
    word |= (m.reverseTurning() || m.reverseCommanded()) ? 16u : 0u;
  }
  // The jog bit, bit 2, is the same in both layouts.
  word |= m.jogging() ? 4u : 0u;
  word |= sources.frequencyFromLine ? 1u << 9 : 0u;
  word |= sources.operationFromLine ? 1u << 10 : 0u;
  word |= m.reverseTurning() ? 0u : 1u << 12;
  return static_cast<std::uint16_t>(word);
}

std::uint16_t Read(Reading reading, Family family, const DriveModel& m, SourceFlags sources) {
  switch (reading) {
    case R::ErrorNumber:
      return m.errorNumber();
    case R::StatusWord:
      return StatusWord(family, m, sources);
    case R::FrequencyCommand:
      return m.frequencyCommand();
    case R::OutputFrequency:
      return m.outputFrequency();
    case R::CurrentCentiAmps:
      return m.outputCurrentCentiAmps();
    case R::CurrentDeciAmps:
      // Integer division truncates, e.g. 1234 cA gives 123 dA.
      return static_cast<std::uint16_t>(m.outputCurrentCentiAmps() / 10);
    case R::DcBusVolts:
      // Truncates in the same way, e.g. 3105 dV gives 310 V.
      return static_cast<std::uint16_t>(m.dcBusDeciVolts() / 10);
    case R::DcBusDeciVolts:
      return m.dcBusDeciVolts();
    case R::OutputDeciVolts:
      return m.outputDeciVolts();
    case R::MultiStep:
    case R::PlcStep:
    case R::PlcTime:
      return 0;  // multi-step speeds and the PLC program are not in use
    case R::Counter:
      return m.counter();
  }
  return 0;
}

namespace {

// Each array is the register sequence from 2100h. Its index is the offset of the register.
constexpr Reading kStatusK[] = {R::ErrorNumber,     R::StatusWord,       R::FrequencyCommand,
                                R::OutputFrequency, R::CurrentCentiAmps, R::DcBusVolts,
                                R::OutputDeciVolts, R::MultiStep,        R::PlcStep,
                                R::PlcTime,         R::Counter};
constexpr Reading kStatusWx[] = {R::ErrorNumber,     R::StatusWord,      R::FrequencyCommand,
                                 R::OutputFrequency, R::CurrentDeciAmps, R::DcBusDeciVolts,
                                 R::OutputDeciVolts, R::MultiStep,       R::PlcTime,
                                 R::Counter};
constexpr Reading kStatusJ[] = {R::ErrorNumber,     R::StatusWord,      R::FrequencyCommand,
                                R::OutputFrequency, R::CurrentDeciAmps, R::DcBusDeciVolts,
                                R::OutputDeciVolts};

struct StatusRegisterRow {
  Family family;
  std::span<const Reading> registers;
};

// G, X and Q have empty spans, so no status registers are reported for them.
constexpr std::array<StatusRegisterRow, 7> kStatusRegisterTable = {{
    {Family::K, kStatusK},
    {Family::W, kStatusWx},
    {Family::x, kStatusWx},
    {Family::J, kStatusJ},
    {Family::G, {}},
    {Family::X, {}},
    {Family::Q, {}},
}};
static_assert(CoversEveryFamily(kStatusRegisterTable));

}  // namespace

std::span<const Reading> StatusRegisters(Family family) {
  return RowOf(kStatusRegisterTable, family).registers;
}

// The vector is built once, on the first call, and the same reference is returned afterwards.
const std::vector<StatusField>& CharacterStatusFields() {
  static const std::vector<StatusField> fields = {
      {R::ErrorNumber, 2},     {R::StatusWord, 2},      {R::FrequencyCommand, 4},
      {R::OutputFrequency, 4}, {R::CurrentDeciAmps, 4}, {R::DcBusDeciVolts, 4},
      {R::OutputDeciVolts, 4}, {R::MultiStep, 2},       {R::PlcTime, 4},
      {R::Counter, 4},
  };
  return fields;
}

char GStatusFirst(const DriveModel& m) {
  const DriveModel::Phase p = m.phase();
  const bool holding = p == DriveModel::Phase::AtSpeed || p == DriveModel::Phase::Decelerating;
  // '0' has its low three bits clear, so OR-ing the flags gives '0'..'7'. For example, at speed,
  // turning reverse and not jogging gives '0' | 1 | 2 = '3'.
  return static_cast<char>('0' | (holding ? 1 : 0) | (m.reverseTurning() ? 2 : 0) |
                           (m.jogging() ? 4 : 0));
}

char GStatusSecond(const DriveModel& m) {
  return static_cast<char>('0' | (m.runCommanded() ? 1 : 0) | (m.reverseCommanded() ? 2 : 0));
}
