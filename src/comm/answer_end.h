#pragma once

#include <cstdint>
#include <span>

// How an answer on the line ends: at its LF, at the second character after its last ETX, after
// three quiet ticks (binary answers and family G, whose answers carry no end mark), or, through a
// Modbus TCP gateway, once it is as long as its MBAP header says (six bytes and the length in
// bytes 4 and 5).
enum class AnswerEnd { LineFeed, EtxPlusTwo, QuietTicks, HeaderLength };

// Whether the rule reads a character that ends the answer (LF, ETX), which the auto-detection
// reads by its own rule.
constexpr bool EndsAtCharacter(AnswerEnd rule) {
  return rule == AnswerEnd::LineFeed || rule == AnswerEnd::EtxPlusTwo;
}

// Ticks without a character that end an answer read by quiet ticks.
constexpr int kQuietTicksEndingAnswer = 3;

// Whether the last of the characters received so far ends the answer by its rule; never for
// quiet ticks, which only the ticks can tell.
bool EndsAnswer(AnswerEnd rule, std::span<const std::uint8_t> received);
