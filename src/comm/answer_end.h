#pragma once

#include <cstdint>
#include <span>

// How an answer on the line ends: at its LF, at the second character after its last ETX, or after
// three quiet ticks (binary answers and family G, whose answers carry no end mark).
enum class AnswerEnd { LineFeed, EtxPlusTwo, QuietTicks };

// Ticks without a character that end an answer read by quiet ticks.
constexpr int kQuietTicksEndingAnswer = 3;

// Whether the last of the characters received so far ends the answer by its rule; never for
// quiet ticks, which only the ticks can tell.
bool EndsAnswer(AnswerEnd rule, std::span<const std::uint8_t> received);
