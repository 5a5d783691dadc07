#include "monitor/status_display.h"

#include <iterator>
#include <span>
#include <string>

#include "core/hex_text.h"
#include "monitor/indicator_table.h"

namespace {

// Where a value sits in a Modbus status answer (its register, counted from 2100h) and how many
// decimals it is shown with.
struct RegisterField {
  StatusValue label;
  std::size_t reg;
  int decimals;
};

constexpr std::size_t kErrorRegister = 0;   // 2100h
constexpr std::size_t kStatusRegister = 1;  // 2101h

constexpr RegisterField kFieldsK[] = {
    {StatusValue::Fcom, 2, 2},    {StatusValue::Fout, 3, 2},    {StatusValue::Cout, 4, 2},
    {StatusValue::VDCB, 5, 0},    {StatusValue::Vout, 6, 2},    {StatusValue::MultiStep, 7, 0},
    {StatusValue::PLCStep, 8, 0}, {StatusValue::PLCTime, 9, 0}, {StatusValue::Counter, 10, 0},
};
constexpr RegisterField kFieldsW[] = {
    {StatusValue::Fcom, 2, 2},    {StatusValue::Fout, 3, 2},    {StatusValue::Cout, 4, 1},
    {StatusValue::VDCB, 5, 1},    {StatusValue::Vout, 6, 1},    {StatusValue::MultiStep, 7, 0},
    {StatusValue::PLCTime, 8, 0}, {StatusValue::Counter, 9, 0},
};
constexpr RegisterField kFieldsJ[] = {
    {StatusValue::Fcom, 2, 2},
    {StatusValue::Fout, 3, 2},
    {StatusValue::VDCB, 5, 1},
    {StatusValue::Vout, 6, 1},
};

// Where a value sits in the fields of an X/Q status answer (offset 0 is the sixth character of
// the answer, the first after the command), its length and decimals.
struct CharacterField {
  StatusValue label;
  std::size_t offset;
  std::size_t length;
  int decimals;
};

constexpr CharacterField kFieldsXQ[] = {
    {StatusValue::ErrNum, 0, 2, 0},     {StatusValue::Fcom, 4, 4, 2},
    {StatusValue::Fout, 8, 4, 2},       {StatusValue::Cout, 12, 4, 1},
    {StatusValue::VDCB, 16, 4, 1},      {StatusValue::Vout, 20, 4, 1},
    {StatusValue::MultiStep, 24, 2, 0}, {StatusValue::PLCTime, 26, 4, 0},
    {StatusValue::Counter, 30, 4, 0},
};
constexpr std::size_t kStateOffset = 2;  // the two status characters

// The values that a G answer carries, by item.
constexpr StatusValue kGItems[] = {StatusValue::Fcom, StatusValue::Fout, StatusValue::Cout};
constexpr int kGStateItem = 3;

// How a family's lamps follow its status: set by the lamp refresh from the status word (K: run,
// stop and direction in four ways; J: running only) or from G's status characters, or set at
// once when decoding, from the status word's bits (W, x) or from the X/Q characters.
enum class LampRule { RefreshFourWay, RefreshRunning, RefreshG, DecodeBits, DecodeCharacters };

// How a status answer carries its values: Modbus registers from 2100h, the hex fields of an X/Q
// answer (kFieldsXQ), or one G item per answer.
enum class StatusCarrier { Registers, HexFields, GItem };

// What a family's status answer carries: how, the Modbus fields, and how its lamps follow it.
struct StatusLayout {
  Family family;
  StatusCarrier carrier;
  std::span<const RegisterField> fields;
  LampRule lamps;
};

constexpr std::array<StatusLayout, 7> kStatusLayouts = {{
    {Family::K, StatusCarrier::Registers, kFieldsK, LampRule::RefreshFourWay},
    {Family::G, StatusCarrier::GItem, {}, LampRule::RefreshG},
    {Family::W, StatusCarrier::Registers, kFieldsW, LampRule::DecodeBits},
    {Family::Q, StatusCarrier::HexFields, {}, LampRule::DecodeCharacters},
    {Family::X, StatusCarrier::HexFields, {}, LampRule::DecodeCharacters},
    {Family::x, StatusCarrier::Registers, kFieldsW, LampRule::DecodeBits},
    {Family::J, StatusCarrier::Registers, kFieldsJ, LampRule::RefreshRunning},
}};
static_assert(CoversEveryFamily(kStatusLayouts));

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

}  // namespace

void StatusDisplay::applyIndicatorEnables(Family family) {
  const IndicatorEnableRow& row = IndicatorEnablesFor(family);
  for (int i = 0; i < kLampCount; ++i) {
    setLamp(static_cast<Lamp>(i), row.lamps[i] ? LampState::White : LampState::Unavailable);
  }
}

void StatusDisplay::decode(Family family, const AnswerMessage& answer) {
  switch (RowOf(kStatusLayouts, family).carrier) {
    case StatusCarrier::GItem:
      decodeG(answer);
      break;
    case StatusCarrier::HexFields:
      decodeCharacterFraming(answer);
      break;
    case StatusCarrier::Registers:
      decodeModbus(family, answer);
      break;
  }
}

void StatusDisplay::decodeModbus(Family family, const AnswerMessage& answer) {
  StatusWord = answer.registerAt(kStatusRegister);
  statusKnown_ = true;
  setValue(StatusValue::ErrNum, answer.registerAt(kErrorRegister), 0);
  view_.setValue(StatusValue::AMDState, NumberToText(StatusWord, 16, 4) + "H");

  const StatusLayout& layout = RowOf(kStatusLayouts, family);
  for (const RegisterField& field : layout.fields) {
    setValue(field.label, answer.registerAt(field.reg), field.decimals);
  }

  if (layout.lamps == LampRule::DecodeBits) {
    setLampBit(Lamp::RUN, StatusWord, 0);
    setLampBit(Lamp::STOP, StatusWord, 1);
    setLampBit(Lamp::JOG, StatusWord, 2);
    setLampBit(Lamp::FWD, StatusWord, 3);
    setLampBit(Lamp::REV, StatusWord, 4);
    setLampBit(Lamp::EXT, StatusWord, 9);
    setLampBit(Lamp::PU, StatusWord, 10);
  }
}

void StatusDisplay::decodeCharacterFraming(const AnswerMessage& answer) {
  for (const CharacterField& field : kFieldsXQ) {
    setValue(field.label, answer.hexField(field.offset, field.length), field.decimals);
  }
  view_.setValue(StatusValue::AMDState, answer.fields.substr(kStateOffset, 2) + "H");
  StatusWord = answer.hexField(kStateOffset, 2);
  statusKnown_ = true;
  setLampBit(Lamp::RUN, StatusWord, 0);
  setLampBit(Lamp::STOP, StatusWord, 1);
  setLampBit(Lamp::JOG, StatusWord, 2);
  setLampBit(Lamp::FWD, StatusWord, 3);
  setLampBit(Lamp::REV, StatusWord, 4);
}

void StatusDisplay::decodeG(const AnswerMessage& answer) {
  if (answer.item && *answer.item >= 0 && *answer.item < static_cast<int>(std::size(kGItems))) {
    setValue(kGItems[*answer.item], answer.decimalValue(), 1);
    return;
  }
  if (answer.item != kGStateItem || answer.fields.size() != 4) return;
  // Two status characters, then the error number in two digits.
  setValue(StatusValue::ErrNum, answer.decimalValue() % 100, 0);
  std::string state;
  for (const char c : answer.fields) state += NumberToText(static_cast<std::uint8_t>(c), 16, 2);
  view_.setValue(StatusValue::AMDState, state + "H");
  GStatusFirst = static_cast<std::uint8_t>(answer.fields[0]);
  GStatusSecond = static_cast<std::uint8_t>(answer.fields[1]);
  statusKnown_ = true;
}

void StatusDisplay::refreshLamps(Family family) {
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

std::array<LampMode, kLampCount> StatusDisplay::lampModes(Family family) const {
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

StatusDisplay::RefreshModes StatusDisplay::refreshModes(Family family) const {
  RefreshModes modes;
  if (!statusKnown_) return modes;  // nothing read yet: the lamps stay as the enables left them
  const auto set = [&modes](Lamp which, LampMode mode) { modes[static_cast<int>(which)] = mode; };
  const auto setBit = [&set](Lamp which, std::uint32_t word, int bit) {
    set(which, SteadyMode(Bit(word, bit)));
  };
  switch (RowOf(kStatusLayouts, family).lamps) {
    case LampRule::RefreshFourWay:
      RunStopFourWay(set, Bit(StatusWord, 1), Bit(StatusWord, 0));
      DirectionFourWay(set, StatusWord);
      setBit(Lamp::JOG, StatusWord, 2);
      setBit(Lamp::EXT, StatusWord, 9);
      setBit(Lamp::PU, StatusWord, 10);
      break;
    case LampRule::RefreshRunning: {
      const bool running = (StatusWord & 3U) == 3U;
      set(Lamp::RUN, SteadyMode(running));
      set(Lamp::STOP, SteadyMode(!running));
      DirectionFourWay(set, StatusWord);
      setBit(Lamp::PU, StatusWord, 10);
      break;
    }
    case LampRule::RefreshG: {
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
