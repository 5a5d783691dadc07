#include "monitor/status_display.h"

#include <string>

#include "comm/hex_text.h"
#include "monitor/indicator_table.h"

namespace {

// Where a value sits in a Modbus status answer (the byte of its register's high byte) and how
// many decimals it is shown with.
struct RegisterField {
  StatusValue label;
  int byte;
  int decimals;
};

constexpr RegisterField kFieldsK[] = {
    {StatusValue::Fcom, 7, 2},     {StatusValue::Fout, 9, 2},     {StatusValue::Cout, 11, 2},
    {StatusValue::VDCB, 13, 0},    {StatusValue::Vout, 15, 2},    {StatusValue::MultiStep, 17, 0},
    {StatusValue::PLCStep, 19, 0}, {StatusValue::PLCTime, 21, 0}, {StatusValue::Counter, 23, 0},
};
constexpr RegisterField kFieldsW[] = {
    {StatusValue::Fcom, 7, 2},     {StatusValue::Fout, 9, 2},     {StatusValue::Cout, 11, 1},
    {StatusValue::VDCB, 13, 1},    {StatusValue::Vout, 15, 1},    {StatusValue::MultiStep, 17, 0},
    {StatusValue::PLCTime, 19, 0}, {StatusValue::Counter, 21, 0},
};
constexpr RegisterField kFieldsJ[] = {
    {StatusValue::Fcom, 7, 2},
    {StatusValue::Fout, 9, 2},
    {StatusValue::VDCB, 13, 1},
    {StatusValue::Vout, 15, 1},
};

// Where a value sits in an X/Q status answer: 1-based first character, length, decimals.
struct CharacterField {
  StatusValue label;
  int first;
  int length;
  int decimals;
};

constexpr CharacterField kFieldsXQ[] = {
    {StatusValue::ErrNum, 6, 2, 0},     {StatusValue::Fcom, 10, 4, 2},
    {StatusValue::Fout, 14, 4, 2},      {StatusValue::Cout, 18, 4, 1},
    {StatusValue::VDCB, 22, 4, 1},      {StatusValue::Vout, 26, 4, 1},
    {StatusValue::MultiStep, 30, 2, 0}, {StatusValue::PLCTime, 32, 4, 0},
    {StatusValue::Counter, 36, 4, 0},
};

bool Bit(std::uint32_t word, int bit) { return ((word >> bit) & 1U) != 0; }

LampState RedWhen(bool lit) { return lit ? LampState::Red : LampState::White; }
LampMode SteadyMode(bool lit) { return lit ? LampMode::Red : LampMode::White; }

// 00 stopped, 01 starting (RUN blinks), 10 stopping (STOP blinks), 11 running.
template <typename Set>
void RunStopFourWay(const Set& set, bool high, bool low) {
  set(Lamp::RUN, high ? LampMode::Red : (low ? LampMode::Blinking : LampMode::White));
  set(Lamp::STOP, !high ? LampMode::Red : (low ? LampMode::White : LampMode::Blinking));
}

// Bits 4-3: 00 forward, 01 changing to reverse (REV blinks), 10 changing to forward (FWD
// blinks), 11 reverse.
template <typename Set>
void DirectionFourWay(const Set& set, std::uint32_t word) {
  const bool high = Bit(word, 4);
  const bool low = Bit(word, 3);
  set(Lamp::FWD, !high ? LampMode::Red : (low ? LampMode::White : LampMode::Blinking));
  set(Lamp::REV, high ? LampMode::Red : (low ? LampMode::Blinking : LampMode::White));
}

std::string_view Characters(std::string_view text, int first, int length) {
  const std::size_t start = static_cast<std::size_t>(first - 1);
  if (start >= text.size()) return {};
  return text.substr(start, static_cast<std::size_t>(length));
}

}  // namespace

void StatusDisplay::applyIndicatorEnables(char family) {
  const IndicatorEnableRow& row = IndicatorEnablesFor(family);
  for (int i = 0; i < kLampCount; ++i) {
    setLamp(static_cast<Lamp>(i), row.lamps[i] ? LampState::White : LampState::Unavailable);
  }
}

void StatusDisplay::decode(char family, const AnswerView& answer) {
  switch (family) {
    case 'G':
      decodeG(answer);
      break;
    case 'X':
    case 'Q':
      decodeCharacterFraming(answer);
      break;
    default:
      decodeModbus(family, answer);
      break;
  }
}

void StatusDisplay::decodeModbus(char family, const AnswerView& answer) {
  const auto word = [&answer](int n) -> std::uint32_t {
    return answer.byteAt(static_cast<std::size_t>(n)) * 256U +
           answer.byteAt(static_cast<std::size_t>(n) + 1);
  };
  StatusWord = word(5);
  setValue(StatusValue::ErrNum, word(3), 0);
  view_.setValue(StatusValue::AMDState, NumberToText(StatusWord, 16, 4) + "H");

  std::span<const RegisterField> fields = kFieldsK;
  if (family == 'W' || family == 'x') fields = kFieldsW;
  if (family == 'J') fields = kFieldsJ;
  for (const RegisterField& field : fields) setValue(field.label, word(field.byte), field.decimals);

  if (family == 'W' || family == 'x') {
    setLampBit(Lamp::RUN, StatusWord, 0);
    setLampBit(Lamp::STOP, StatusWord, 1);
    setLampBit(Lamp::JOG, StatusWord, 2);
    setLampBit(Lamp::FWD, StatusWord, 3);
    setLampBit(Lamp::REV, StatusWord, 4);
    setLampBit(Lamp::EXT, StatusWord, 9);
    setLampBit(Lamp::PU, StatusWord, 10);
  }
}

void StatusDisplay::decodeCharacterFraming(const AnswerView& answer) {
  for (const CharacterField& field : kFieldsXQ) {
    // A field that is not hexadecimal leaves its label as it was.
    const std::int32_t value = TextToNumber(Characters(answer.text, field.first, field.length), 16);
    if (value >= 0) setValue(field.label, static_cast<std::uint32_t>(value), field.decimals);
  }
  const std::string_view state = Characters(answer.text, 8, 2);
  view_.setValue(StatusValue::AMDState, std::string(state) + "H");
  const std::int32_t word = TextToNumber(state, 16);
  if (word < 0) return;
  StatusWord = static_cast<std::uint32_t>(word);
  setLampBit(Lamp::RUN, StatusWord, 0);
  setLampBit(Lamp::STOP, StatusWord, 1);
  setLampBit(Lamp::JOG, StatusWord, 2);
  setLampBit(Lamp::FWD, StatusWord, 3);
  setLampBit(Lamp::REV, StatusWord, 4);
}

void StatusDisplay::decodeG(const AnswerView& answer) {
  const auto digit = [&answer](std::size_t n) { return static_cast<int>(answer.byteAt(n)) - '0'; };
  const int value = digit(7) * 1000 + digit(8) * 100 + digit(9) * 10 + digit(10);
  switch (answer.byteAt(6)) {
    case '0':
      setValue(StatusValue::Fcom, static_cast<std::uint32_t>(value), 1);
      break;
    case '1':
      setValue(StatusValue::Fout, static_cast<std::uint32_t>(value), 1);
      break;
    case '2':
      setValue(StatusValue::Cout, static_cast<std::uint32_t>(value), 1);
      break;
    case '3': {
      setValue(StatusValue::ErrNum, static_cast<std::uint32_t>(digit(9) * 10 + digit(10)), 0);
      std::string state;
      for (std::size_t n = 7; n <= 10; ++n) state += NumberToText(answer.byteAt(n), 16, 2);
      view_.setValue(StatusValue::AMDState, state + "H");
      GStatusFirst = answer.byteAt(7);
      GStatusSecond = answer.byteAt(8);
      break;
    }
    default:
      break;
  }
}

void StatusDisplay::refreshLamps(char family) {
  const RefreshModes modes = refreshModes(family);
  for (int i = 0; i < kLampCount; ++i) {
    if (!modes[i]) continue;
    const Lamp which = static_cast<Lamp>(i);
    switch (*modes[i]) {
      case LampMode::Red:
        setLamp(which, LampState::Red);
        break;
      case LampMode::White:
        setLamp(which, LampState::White);
        break;
      case LampMode::Blinking:
        toggleLamp(which);
        break;
      case LampMode::Unavailable:
        break;
    }
  }
}

std::array<LampMode, kLampCount> StatusDisplay::lampModes(char family) const {
  const RefreshModes modes = refreshModes(family);
  std::array<LampMode, kLampCount> result{};
  for (int i = 0; i < kLampCount; ++i) {
    if (modes[i]) {
      result[i] = *modes[i];
    } else {
      switch (lamps_[i]) {
        case LampState::Red:
          result[i] = LampMode::Red;
          break;
        case LampState::White:
          result[i] = LampMode::White;
          break;
        case LampState::Unavailable:
          result[i] = LampMode::Unavailable;
          break;
      }
    }
  }
  return result;
}

StatusDisplay::RefreshModes StatusDisplay::refreshModes(char family) const {
  RefreshModes modes;
  const auto set = [&modes](Lamp which, LampMode mode) { modes[static_cast<int>(which)] = mode; };
  const auto setBit = [&set](Lamp which, std::uint32_t word, int bit) {
    set(which, SteadyMode(Bit(word, bit)));
  };
  switch (family) {
    case 'K':
      RunStopFourWay(set, Bit(StatusWord, 1), Bit(StatusWord, 0));
      DirectionFourWay(set, StatusWord);
      setBit(Lamp::JOG, StatusWord, 2);
      setBit(Lamp::EXT, StatusWord, 9);
      setBit(Lamp::PU, StatusWord, 10);
      break;
    case 'J': {
      const bool running = (StatusWord & 3U) == 3U;
      set(Lamp::RUN, SteadyMode(running));
      set(Lamp::STOP, SteadyMode(!running));
      DirectionFourWay(set, StatusWord);
      setBit(Lamp::PU, StatusWord, 10);
      break;
    }
    case 'G': {
      // The first status character plays the part of bit 1, the second that of bit 0.
      RunStopFourWay(set, Bit(GStatusFirst, 0), Bit(GStatusSecond, 0));
      const bool reverse = Bit(GStatusFirst, 1);
      set(Lamp::FWD, SteadyMode(!reverse));
      set(Lamp::REV, SteadyMode(reverse));
      setBit(Lamp::JOG, GStatusFirst, 2);
      break;
    }
    default:
      break;
  }
  return modes;
}

void StatusDisplay::setLamp(Lamp which, LampState state) {
  lamps_[static_cast<int>(which)] = state;
  view_.setLamp(which, state);
}

void StatusDisplay::setLampBit(Lamp which, std::uint32_t word, int bit) {
  setLamp(which, RedWhen(Bit(word, bit)));
}

void StatusDisplay::toggleLamp(Lamp which) {
  setLamp(which, lamp(which) == LampState::White ? LampState::Red : LampState::White);
}

void StatusDisplay::setValue(StatusValue which, std::uint32_t value, int decimals) {
  view_.setValue(which, InsertDecimalPoint(NumberToText(value, 10, 0), decimals));
}
