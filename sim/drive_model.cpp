#include "sim/drive_model.h"

#include <algorithm>
#include <cstdlib>

void DriveModel::advanceTo(std::int64_t nowMs) {
  if (!started_) {
    started_ = true;
    lastMs_ = nowMs;
  }
  std::int64_t left = nowMs - lastMs_;
  if (left <= 0) return;
  lastMs_ = nowMs;
  // Piecewise: ramp until the target is reached (or the direction flips at zero), then hold.
  while (left > 0) {
    settleDirection();
    const int target = targetFrequency();
    const int distance = target - output_;
    const std::int64_t needMs =
        (static_cast<std::int64_t>(std::abs(distance)) * 1000 + kRampPerSecond - 1) /
        kRampPerSecond;
    const std::int64_t step = distance == 0 ? left : std::min(left, needMs);
    if (output_ > 0 || distance > 0) runMs_ += step;
    if (distance != 0) {
      const int move = static_cast<int>(step * kRampPerSecond / 1000);
      output_ = step == needMs ? target : output_ + (distance > 0 ? move : -move);
    }
    left -= step;
    if (distance == 0) break;
  }
  settleDirection();
}

int DriveModel::targetFrequency() const {
  if (!runCommand_ || error_ != 0) return 0;
  if (commandedReverse_ != turningReverse_) return 0;  // down to zero before turning round
  return jogging_ ? kJogFrequency : frequencyCommand_;
}

void DriveModel::settleDirection() {
  if (output_ == 0) turningReverse_ = commandedReverse_;
}

void DriveModel::run() {
  if (error_ != 0) return;  // a tripped drive starts only after RESET
  runCommand_ = true;
  jogging_ = false;
}

void DriveModel::stop() {
  runCommand_ = false;
  jogging_ = false;
}

void DriveModel::jog() {
  if (error_ != 0) return;
  runCommand_ = true;
  jogging_ = true;
}

void DriveModel::forward() {
  commandedReverse_ = false;
  settleDirection();
}

void DriveModel::reverse() {
  commandedReverse_ = true;
  settleDirection();
}

void DriveModel::changeDirection() {
  commandedReverse_ = !commandedReverse_;
  settleDirection();
}

void DriveModel::externalFault() {
  // The output is cut at once: the motor coasts, the drive shows the fault until RESET.
  error_ = kExternalFault;
  runCommand_ = false;
  jogging_ = false;
  output_ = 0;
  settleDirection();
}

void DriveModel::reset() { error_ = 0; }

void DriveModel::setFrequencyCommand(std::uint16_t hundredthsHz) {
  frequencyCommand_ = std::min(hundredthsHz, kMaxFrequency);
}

DriveModel::Phase DriveModel::phase() const {
  if (runCommand_) {
    const int target = targetFrequency();
    if (output_ < target) return Phase::Accelerating;
    if (output_ > target) return Phase::Decelerating;
    return Phase::AtSpeed;
  }
  return output_ > 0 ? Phase::Decelerating : Phase::Stopped;
}

std::uint16_t DriveModel::outputCurrentCentiAmps() const {
  if (output_ == 0) return 0;
  // Magnetising current, a load that grows with speed, and more while accelerating.
  const int accelerating = phase() == Phase::Accelerating ? 120 : 0;
  return static_cast<std::uint16_t>(150 + output_ / 20 + accelerating);
}

std::uint16_t DriveModel::dcBusDeciVolts() const {
  // 220 V mains rectified; braking energy lifts the bus, load pulls it down a little.
  const int braking = phase() == Phase::Decelerating && output_ > 0 ? 250 : 0;
  return static_cast<std::uint16_t>(3110 + braking - output_ / 100);
}

std::uint16_t DriveModel::outputDeciVolts() const {
  // Constant V/f up to 60 Hz, 220 V above.
  return static_cast<std::uint16_t>(std::min(2200, output_ * 2200 / 6000));
}
