#pragma once

#include <optional>
#include <string>
#include <string_view>

// Control characters on a command line and in printed lines: STX, ETX, CR and LF cannot be typed
// as they are, so they are written as \x02, \x03, \r, \n (and a backslash as \\).

// The text with its escapes replaced; nothing when an escape is incomplete or unknown.
std::optional<std::string> UnescapeText(std::string_view text);

// Printable ASCII as it is (a backslash doubled), CR and LF as \r and \n, every other byte as
// \xHH. Text in the program's other language (UTF-8) is not passed through here.
std::string EscapeText(std::string_view text);

// A JSON string, quotes included: the program's texts in either language pass as UTF-8; a byte
// that is not part of a UTF-8 character is written as <FF>, as a value from the line would be.
std::string JsonString(std::string_view text);
