#pragma once

#include <cstdint>
#include <string>

// "2026-12-12 21:40:01.123", local time, for a moment in milliseconds since 1970: a form that
// spreadsheets read as a time.
std::string TimeStampText(std::int64_t millisecondsSinceEpoch);
// The present moment in milliseconds since 1970, and as TimeStampText.
std::int64_t NowMilliseconds();
std::string LocalTimeStamp();
