#pragma once

#include <string>
#include <string_view>

// Characters from the line as the windows and the command line show them: printable ASCII as it
// is, every other byte (STX, ETX, CR, LF, ESC, DEL and bytes above 7Eh) as its hex value between
// angle brackets, so ":01...D0<0D><0A>". Nothing from the line reaches a terminal or a file as a
// raw control byte, and the result is plain ASCII.
std::string VisibleLineText(std::string_view text);

// The other way: a typed text in which "<HH>" (two hex digits, either case) stands for that byte;
// everything else is taken as it is.
std::string TypedLineText(std::string_view typed);
