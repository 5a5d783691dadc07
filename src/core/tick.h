#pragma once

// The pace of every engine: each window, tavrel-cli and the benchmarks call tick() this often, on
// a timer, and every count of ticks (a status interval, a time-out) counts these. Tests in virtual
// time advance their clocks by it.
inline constexpr int kTickIntervalMs = 100;
