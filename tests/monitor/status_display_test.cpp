/*
 * Feeds status answers into StatusDisplay and reads the results back from a RecordingStatusView.
 * The answers are built as already-checked messages by three helpers: one for Modbus registers,
 * one for X/Q character fields and one for single G items. The tests cover the value texts and
 * decimals per family, the status word, how G items map to labels, the lamp states over repeated
 * refreshes, and the lamps and labels each family enables. Lamp patterns are read over two
 * refreshes to tell steady lamps from blinking ones. These patterns must also match the modes
 * lampModes announced beforehand.
 */
#include "monitor/status_display.h"

#include <gtest/gtest.h>

#include "core/hex_text.h"
#include "monitor/indicator_table.h"
#include "recording_status_view.h"

namespace {

// The messages of verified status answers, as the answer check hands them to the decoder.
AnswerMessage ModbusStatus(const std::vector<std::uint16_t>& registers) {
  // Each register becomes two bytes with the high byte first, so 6000 becomes 0x17, 0x70.
  AnswerMessage message;
  message.slave = 1;
  message.function = 0x03;
  for (std::uint16_t r : registers) {
    message.data.push_back(static_cast<std::uint8_t>(r >> 8));
    message.data.push_back(static_cast<std::uint8_t>(r & 0xFF));
  }
  return message;
}

// The fields of an X/Q status answer, from the error number on.
AnswerMessage CharacterStatus(const std::string& fields) {
  AnswerMessage message;
  message.slave = 1;
  // "09" matches the code that the X and Q status requests carry.
  message.command = "09";
  message.fields = fields;
  return message;
}

AnswerMessage GItem(int item, const std::string& value) {
  AnswerMessage message;
  message.slave = 1;
  // "Q" matches the first character of a G status request. item says which of the rotating G items
  // the value answers.
  message.command = "Q";
  message.item = item;
  message.fields = value;
  return message;
}

// This is the same text RecordingStatusView starts with, so a value equal to it was never set by
// decode.
const char* const kUntouched = "--------";

std::vector<std::string> AllValues(const RecordingStatusView& view) {
  return {view.values.begin(), view.values.end()};
}

TEST(StatusDisplay, ModbusLayoutsAndDecimalsPerFamily) {
  // err 5, status 0009, Fcom 60.00, Fout 12.34, Cout 5, VDCB 310, Vout 2200, then 3, 4, 5, 6.
  const AnswerMessage answer = ModbusStatus({5, 0x0009, 6000, 1234, 5, 310, 2200, 3, 4, 5, 6});
  struct Case {
    Family family;
    std::vector<std::string> values;  // ErrNum .. Counter
  } cases[] = {
      {Family::K, {"5", "0009H", "60.00", "12.34", "0.05", "310", "22.00", "3", "4", "5", "6"}},
      {Family::W,
       {"5", "0009H", "60.00", "12.34", "0.5", "31.0", "220.0", "3", kUntouched, "4", "5"}},
      {Family::x,
       {"5", "0009H", "60.00", "12.34", "0.5", "31.0", "220.0", "3", kUntouched, "4", "5"}},
      {Family::J,
       {"5", "0009H", "60.00", "12.34", kUntouched, "31.0", "220.0", kUntouched, kUntouched,
        kUntouched, kUntouched}},
  };
  for (const auto& c : cases) {
    RecordingStatusView view;
    StatusDisplay display(view);
    display.decode(c.family, answer);
    EXPECT_EQ(AllValues(view), c.values) << LetterOf(c.family);
    EXPECT_EQ(display.StatusWord, 0x0009u);
  }
}

TEST(StatusDisplay, ShortModbusAnswerReadsMissingBytesAsZero) {
  RecordingStatusView view;
  StatusDisplay display(view);
  display.decode(Family::K, ModbusStatus({7, 0x1234, 6000, 1234, 5, 310, 2200, 3, 4, 5, 6}));
  // The second answer has only two registers. Fcom and Counter read 0.00 and 0, not the 60.00 and
  // 6 left from the first answer.
  display.decode(Family::K, ModbusStatus({1, 0x0003}));
  EXPECT_EQ(view.value(StatusValue::ErrNum), "1");
  EXPECT_EQ(view.value(StatusValue::AMDState), "0003H");
  EXPECT_EQ(view.value(StatusValue::Fcom), "0.00");
  EXPECT_EQ(view.value(StatusValue::Counter), "0");
}

TEST(StatusDisplay, CharacterFramingLayout) {
  // The fields are hex text: a two-character error and status, four-character values, and a
  // two-character multi-step. So "1770" gives 60.00, "0136" gives 31.0 and "0898" gives 220.0. The
  // status is shown with two digits, as 1AH.
  const AnswerMessage answer = CharacterStatus(
      "05"
      "1A"
      "1770"
      "04D2"
      "0005"
      "0136"
      "0898"
      "03"
      "0004"
      "0005");
  for (Family family : {Family::X, Family::Q}) {
    RecordingStatusView view;
    StatusDisplay display(view);
    display.applyIndicatorEnables(family);
    display.decode(family, answer);
    EXPECT_EQ(AllValues(view),
              (std::vector<std::string>{"5", "1AH", "60.00", "12.34", "0.5", "31.0", "220.0", "3",
                                        kUntouched, "4", "5"}));
    EXPECT_EQ(display.StatusWord, 0x1Au);
  }
}

TEST(StatusDisplay, GItems) {
  struct Case {
    int item;
    std::string value;
    StatusValue label;
    std::string text;
  } cases[] = {
      {0, "0600", StatusValue::Fcom, "60.0"},          {1, "0123", StatusValue::Fout, "12.3"},
      {2, "0005", StatusValue::Cout, "0.5"},           {3, "0012", StatusValue::ErrNum, "12"},
      {3, "0012", StatusValue::AMDState, "30303132H"},
  };
  for (const auto& c : cases) {
    RecordingStatusView view;
    StatusDisplay display(view);
    display.decode(Family::G, GItem(c.item, c.value));
    EXPECT_EQ(view.value(c.label), c.text) << c.item << " " << c.value;
  }

  RecordingStatusView view;
  StatusDisplay display(view);
  display.decode(Family::G, GItem(3, "1234"));
  // The first two characters of item 3 are kept as GStatusFirst and GStatusSecond, which the G
  // lamp test drives.
  EXPECT_EQ(display.GStatusFirst, '1');
  EXPECT_EQ(display.GStatusSecond, '2');
  // An unknown item changes nothing, so only the two values item 3 set remain.
  display.decode(Family::G, GItem(9, "0600"));  // an item the status requests never ask for
  EXPECT_EQ(AllValues(view), (std::vector<std::string>{
                                 "34", "31323334H", kUntouched, kUntouched, kUntouched, kUntouched,
                                 kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}));
}

// The lamp modes in the letters below.
std::string ModeLetters(const StatusDisplay& display, Family family) {
  std::string pattern;
  // The mode's enum value indexes "WRB-", so LampMode must order its values as white, red, blink,
  // unavailable.
  for (LampMode mode : display.lampModes(family)) pattern += "WRB-"[static_cast<int>(mode)];
  return pattern;
}

// Each lamp over two refreshes: R red both times, W white both times, B blinking, - unavailable.
// The modes announced before the refreshes must be what they show.
std::string LampsOverTwoRefreshes(StatusDisplay& display, RecordingStatusView& view,
                                  Family family) {
  const std::string announced = ModeLetters(display, family);
  display.refreshLamps(family);
  const auto first = view.lamps;
  display.refreshLamps(family);
  std::string pattern;
  for (int i = 0; i < kLampCount; ++i) {
    const LampState a = first[i];
    const LampState b = view.lamps[i];
    // Unavailable both times gives '-'. A lamp that differs between the two refreshes gives 'B'.
    // Any other lamp gives its steady colour.
    if (a == LampState::Unavailable && b == a) {
      pattern += '-';
    } else if (a != b) {
      pattern += 'B';
    } else {
      pattern += a == LampState::Red ? 'R' : 'W';
    }
  }
  EXPECT_EQ(ModeLetters(display, family), announced) << "modes changed by the refreshes";
  // A match returns just the pattern, so the case table compares cleanly. Otherwise both patterns
  // go into the failure message.
  return announced == pattern ? pattern : "announced " + announced + ", shown " + pattern;
}

TEST(StatusDisplay, LampRefreshOfModbusFamilies) {
  struct Case {
    Family family;
    std::uint16_t status;
    const char* lamps;  // RUN STOP FWD REV JOG EXT PU
  } cases[] = {
      {Family::K, 0x0000, "WRRWWWW"},
      {Family::K, 0x0009, "BRRBWWW"},
      {Family::K, 0x001B, "RWWRWWW"},
      {Family::K, 0x0002, "RBRWWWW"},
      {Family::K, 0x0010, "WRBRWWW"},
      {Family::K, 0x0604, "WRRWRRR"},
      {Family::J, 0x0003, "RWRW--W"},
      {Family::J, 0x0001, "WRRW--W"},
      {Family::J, 0x0002, "WRRW--W"},
      {Family::J, 0x0409, "WRRB--R"},
      {Family::J, 0x0018, "WRWR--W"},
      // W and x set their lamps at once from the answer; the refresh leaves them alone.
      {Family::W, 0x0609, "RWRWWRR"},
      {Family::x, 0x0016, "WRWRRWW"},
  };
  for (const auto& c : cases) {
    RecordingStatusView view;
    StatusDisplay display(view);
    display.applyIndicatorEnables(c.family);
    // Only the status word matters to the lamps, so two registers suffice.
    display.decode(c.family, ModbusStatus({0, c.status}));
    EXPECT_EQ(LampsOverTwoRefreshes(display, view, c.family), c.lamps)
        << LetterOf(c.family) << " " << std::hex << c.status;
  }
}

// Until a status has been decoded no lamp shows a state, however often the refresh comes; a G
// value item carries no status.
TEST(StatusDisplay, NoLampShowsAStateBeforeTheFirstStatus) {
  struct Case {
    Family family;
    const char* lamps;  // RUN STOP FWD REV JOG EXT PU
  } cases[] = {
      {Family::K, "WWWWWWW"}, {Family::G, "WWWWW--"}, {Family::J, "WWWW--W"},
      {Family::W, "WWWWWWW"}, {Family::X, "WWWWW--"},
  };
  for (const auto& c : cases) {
    RecordingStatusView view;
    StatusDisplay display(view);
    display.applyIndicatorEnables(c.family);
    // G is given a frequency item, which must not count as a status for the lamps.
    if (c.family == Family::G) display.decode(Family::G, GItem(0, "0600"));
    for (int i = 0; i < 3; ++i) display.refreshLamps(c.family);
    EXPECT_EQ(LampsOverTwoRefreshes(display, view, c.family), c.lamps) << LetterOf(c.family);
  }
}

TEST(StatusDisplay, BlinkingLampChangesAtEveryRefresh) {
  RecordingStatusView view;
  StatusDisplay display(view);
  display.applyIndicatorEnables(Family::K);
  display.decode(Family::K, ModbusStatus({0, 0x0009}));
  std::vector<LampState> run;
  for (int i = 0; i < 4; ++i) {
    display.refreshLamps(Family::K);
    run.push_back(view.lamp(Lamp::RUN));
    EXPECT_EQ(view.lamp(Lamp::STOP), LampState::Red);
    EXPECT_EQ(view.lamp(Lamp::FWD), LampState::Red);
  }
  // The blinking lamp starts Red on the first refresh and then alternates, while the steady STOP
  // and FWD lamps stay Red throughout.
  EXPECT_EQ(run, (std::vector<LampState>{LampState::Red, LampState::White, LampState::Red,
                                         LampState::White}));
}

TEST(StatusDisplay, LampRefreshOfG) {
  struct Case {
    const char* status;  // GStatusFirst, GStatusSecond, then two more characters
    const char* lamps;
  } cases[] = {
      {"0000", "WRRWW--"}, {"1100", "RWRWW--"}, {"1000", "RBRWW--"}, {"0100", "BRRWW--"},
      {"2000", "WRWRW--"}, {"4000", "WRRWR--"}, {"3300", "RWWRW--"},
  };
  for (const auto& c : cases) {
    RecordingStatusView view;
    StatusDisplay display(view);
    display.applyIndicatorEnables(Family::G);
    // Only the first two characters of the item drive the lamps here; the last two stay 00 in
    // every row.
    display.decode(Family::G, GItem(3, c.status));
    EXPECT_EQ(LampsOverTwoRefreshes(display, view, Family::G), c.lamps) << c.status;
  }
}

TEST(StatusDisplay, CharacterFramingSetsLampsAtOnce) {
  RecordingStatusView view;
  StatusDisplay display(view);
  display.applyIndicatorEnables(Family::Q);
  // Thirty zeros fill the fields after the status 1A. The lamps are set during decode, and the
  // refreshes leave them as they are.
  display.decode(Family::Q, CharacterStatus("00"
                                            "1A" +
                                            std::string(30, '0')));
  EXPECT_EQ(LampsOverTwoRefreshes(display, view, Family::Q), "WRRRW--");
}

TEST(StatusDisplay, IndicatorEnablesMarkMissingLampsAndWhitenTheOthers) {
  struct Case {
    Family family;
    const char* lamps;
    const char* values;  // 1 = label enabled, ErrNum .. Counter
  } cases[] = {
      {Family::K, "WWWWWWW", "11111111111"}, {Family::G, "WWWWW--", "11111000000"},
      {Family::W, "WWWWWWW", "11111111011"}, {Family::x, "WWWWWWW", "11111111011"},
      {Family::X, "WWWWW--", "11111111011"}, {Family::Q, "WWWWW--", "11111111011"},
      {Family::J, "WWWW--W", "11110110000"},
  };
  for (const auto& c : cases) {
    RecordingStatusView view;
    StatusDisplay display(view);
    // Every lamp starts Red so the test can see the enables turn the available ones White and mark
    // the rest unavailable.
    view.lamps.fill(LampState::Red);
    display.applyIndicatorEnables(c.family);
    std::string lamps;
    for (LampState s : view.lamps)
      lamps += s == LampState::Unavailable ? '-' : s == LampState::Red ? 'R' : 'W';
    EXPECT_EQ(lamps, c.lamps) << LetterOf(c.family);
    std::string values;
    for (bool on : IndicatorEnablesFor(c.family).values) values += on ? '1' : '0';
    EXPECT_EQ(values, c.values) << LetterOf(c.family);
    // IndicatorEnablesFor must agree with the view: a lamp is enabled exactly where the pattern
    // has no '-'.
    for (int i = 0; i < kLampCount; ++i) {
      EXPECT_EQ(IndicatorEnablesFor(c.family).lamps[i], c.lamps[i] != '-');
    }
  }
}

}  // namespace
