#pragma once

// The program's version as its windows, its command line and its reports name it.
inline constexpr const char* kProgramVersion = "3.1.0.0";
