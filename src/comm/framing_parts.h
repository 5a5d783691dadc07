#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "comm/answer.h"
#include "comm/framing.h"
#include "core/hex_text.h"

// What the framing units share.

// A character request as it goes out, with what its framing appends; nothing beyond 63
// characters (the longest the windows build has 14), so a typed request cannot put an unbounded
// message on the line.
std::optional<Frame> CharacterFrame(std::string_view request, std::string_view appended);

// "Communicaton Error!!! Invalid answer!": a broken frame, a wrong checksum or shape, or not the
// request's answer.
CheckedAnswer InvalidAnswer(int languageIndex);
// The error answer of families G, X and Q, with the message it carries.
CheckedAnswer ErrorAnswer(AnswerMessage message, int languageIndex);
CheckedAnswer GoodAnswer(AnswerMessage message);

bool AllUpperHex(std::string_view text);
bool AllDecimal(std::string_view text);
// The number the decimal digits write (checked by AllDecimal before).
std::uint32_t DecimalOf(std::string_view digits);

// The received characters as the windows show them: up to a zero character.
std::string CharactersUpToZero(const Bytes& received);
