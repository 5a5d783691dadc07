#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "support/drive_frames.h"

// A family K drive for trends: its output frequency ramps up by 0.50 Hz per status answer to
// 60.00 Hz and back down, its current follows it, and it runs forward while the frequency is
// above zero. Every 37th status request goes unanswered (a time-out) and every 53rd answer has a
// wrong checksum (an invalid answer). Commands are echoed.
inline std::function<std::optional<Bytes>(const std::string&)> RampingKDrive() {
  auto count = std::make_shared<int>(0);
  return [count](const std::string& request) -> std::optional<Bytes> {
    if (request.substr(3, 2) != "03") return AsciiFrame(HexTextToBytes(request.substr(1, 12)));
    const int n = ++*count;
    if (n % 37 == 0) return std::nullopt;
    const int phase = n % 240;
    const auto fout = static_cast<std::uint16_t>(50 * (phase < 120 ? phase : 240 - phase));
    const std::uint16_t status = fout > 0 ? 0x0003 : 0x0000;
    Bytes answer = AsciiFrame(StatusRegisters(
        {0, status, 6000, fout, static_cast<std::uint16_t>(fout / 20), 311,
         static_cast<std::uint16_t>(fout / 3), 0, 0, 0, static_cast<std::uint16_t>(n)},
        11));
    if (n % 53 == 0) answer[answer.size() - 3] ^= 0x01;  // the LRC's last digit
    return answer;
  };
}
