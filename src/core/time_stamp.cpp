/*
 * Formats milliseconds since 1970 as local time with a three-digit millisecond part, and reads the
 * present moment in that unit.
 */
#include "core/time_stamp.h"

#include <chrono>
#include <ctime>

#include "core/hex_text.h"

std::string TimeStampText(std::int64_t millisecondsSinceEpoch) {
  std::int64_t seconds = millisecondsSinceEpoch / 1000;
  std::int64_t millis = millisecondsSinceEpoch % 1000;
  // Division truncates toward zero, so -1500 gives -1 s and -500 ms. Borrowing a second turns that
  // into -2 s and 500 ms.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  const auto time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text) + "." + NumberToText(static_cast<std::uint32_t>(millis), 10, 3);
}

std::int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string LocalTimeStamp() { return TimeStampText(NowMilliseconds()); }
