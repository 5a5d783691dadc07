#pragma once

#include <cstdint>

// The motor side of a drive: run and stop with ramps, direction, JOG, faults, and the values a
// drive reports. Frequencies in 0.01 Hz. Time is handed in by the caller (ms), so a test can run
// minutes of ramping without waiting.
class DriveModel {
 public:
  enum class Phase { Stopped, Accelerating, Decelerating, AtSpeed };

  static constexpr std::uint16_t kMaxFrequency = 40000;  // 400.00 Hz
  static constexpr std::uint16_t kJogFrequency = 600;    // 6.00 Hz
  static constexpr int kRampPerSecond = 2000;            // 20.00 Hz per second
  static constexpr std::uint16_t kExternalFault = 14;    // error number of an EF

  void advanceTo(std::int64_t nowMs);

  void run();
  void stop();
  void jog();
  void forward();
  void reverse();
  void changeDirection();
  void externalFault();
  void reset();
  void setFrequencyCommand(std::uint16_t hundredthsHz);

  Phase phase() const;
  bool reverseTurning() const { return turningReverse_; }
  bool reverseCommanded() const { return commandedReverse_; }
  bool jogging() const { return jogging_ && runCommand_; }
  bool runCommanded() const { return runCommand_; }
  bool turning() const { return output_ > 0; }

  std::uint16_t frequencyCommand() const { return frequencyCommand_; }
  std::uint16_t outputFrequency() const { return static_cast<std::uint16_t>(output_); }
  std::uint16_t outputCurrentCentiAmps() const;
  std::uint16_t dcBusDeciVolts() const;
  std::uint16_t outputDeciVolts() const;
  std::uint16_t counter() const { return static_cast<std::uint16_t>(runMs_ / 100); }
  std::uint16_t errorNumber() const { return error_; }

 private:
  int targetFrequency() const;
  void settleDirection();

  std::int64_t lastMs_ = 0;
  bool started_ = false;
  int output_ = 0;
  std::uint16_t frequencyCommand_ = 6000;
  bool runCommand_ = false;
  bool jogging_ = false;
  bool commandedReverse_ = false;
  bool turningReverse_ = false;
  std::uint16_t error_ = 0;
  std::int64_t runMs_ = 0;  // time spent turning; the counter counts 10 per second of it
};
