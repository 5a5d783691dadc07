#pragma once

#include <ostream>

#include "cli/cli_options.h"

// tavrel-cli calc: prints what the calculator shows. Returns the exit status: 0, or 2 for a
// value the calculator could not read (its "??????" is printed all the same).
int RunCalc(const CalcOptions& options, std::ostream& out, std::ostream& err);
