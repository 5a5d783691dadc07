/*
 * Tests the box's rules apart from any widget. It covers the prompt text with its range, the
 * fixed-point reading of typed text, and what one OK does for a given text and base. It also
 * covers EditSetting's text and asking, with a ScriptedAsker standing in for the box.
 * InputBoxRules keeps the outcome of the last confirm or cancel, read back through error() and
 * result().
 */
#include "tools/input_rules.h"

#include <gtest/gtest.h>

#include "support/scripted_asker.h"
#include "tools/edit_setting.h"

namespace {

// The range is printed scaled by the decimals: minimum 5 with one decimal shows as 0.5, and 6000
// with two as 60.00.
TEST(InputRules, PromptShowsTheRangeAsTheBoxReadsIt) {
  struct Case {
    std::int32_t minimum;
    std::int32_t maximum;
    int decimals;
    const char* prompt;
  } cases[] = {
      {0, 31, 0, "(&I) Please Input Slave Address: (0--31)"},
      {5, 90000, 1, "(&I) Please Input Slave Address: (0.5--9000.0)"},
      {0, 6000, 2, "(&I) Please Input Slave Address: (0.00--60.00)"},
      {1, 600, 0, "(&I) Please Input Slave Address: (1--600)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InputPromptText("Please Input Slave Address:", c.minimum, c.maximum, c.decimals),
              c.prompt);
  }
  EXPECT_EQ(ScaledNumberText(5, 1), "0.5");
  EXPECT_EQ(ScaledNumberText(-5, 1), "-0.5");  // no caller passes one; shown as typed back
}

// Text is read as a decimal number and multiplied by ten to the decimals, truncated toward zero,
// so 12.39 with one decimal is 123.9, kept as 123. Exponents, a sign and outer blanks are
// accepted. Unreadable text, or a value above 2147483647 after scaling, gives -1, while a tiny
// value like 1e-300 gives 0.
TEST(InputRules, FixedPointTextIsScaledAndTruncatedTowardZero) {
  struct Case {
    const char* text;
    int decimals;
    std::int32_t value;
  } cases[] = {
      {"0.5", 1, 5},          {"12.39", 1, 123}, {"0.04", 1, 0},   {"2.34", 1, 23},
      {"9000.0", 1, 90000},   {"60", 2, 6000},   {"0.29", 2, 29},  {"60.07", 2, 6007},
      {".5", 1, 5},           {"5.", 1, 50},     {" 1.5 ", 1, 15}, {"+1.5", 1, 15},
      {"-1.5", 1, -15},       {"-0.04", 1, 0},   {"1e2", 1, 1000}, {"1.5E-1", 2, 15},
      {"007.50", 1, 75},      {"0", 2, 0},       {"1,5", 1, -1},   {"", 1, -1},
      {" ", 1, -1},           {".", 1, -1},      {"1.2.3", 1, -1}, {"abc", 1, -1},
      {"1e", 1, -1},          {"1 5", 1, -1},    {"0x10", 1, -1},  {"214748364.7", 1, 2147483647},
      {"214748364.8", 1, -1}, {"1e300", 1, -1},  {"1e-300", 1, 0}, {"99999999999", 1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixedPointTextToNumber(c.text, c.decimals), c.value)
        << '"' << c.text << "\" with " << c.decimals << " decimals";
  }
  // The third argument is the decimal sign of the locale.
  EXPECT_EQ(FixedPointTextToNumber("1,5", 1, ','), 15);  // a locale that writes a comma
  EXPECT_EQ(FixedPointTextToNumber("1.5", 1, ','), 15);  // the point the box itself shows
}

// One OK in a box: the text typed, the base chosen, and what the box then does.
TEST(InputRules, OkChecksFormatAndRange) {
  struct Case {
    std::int32_t minimum;
    std::int32_t maximum;
    int decimals;
    const char* text;
    bool hex;
    bool closes;
    InputError error;
    std::int32_t result;
  } cases[] = {
      {0, 31, 0, "32", false, false, InputError::Range, 32},
      {0, 31, 0, "31", false, true, InputError::None, 31},
      {0, 31, 0, "1F", true, true, InputError::None, 31},
      {0, 31, 0, "1f", true, true, InputError::None, 31},
      {0, 31, 0, "1F", false, false, InputError::Format, -1},
      {0, 31, 0, "-1", false, false, InputError::Format, -1},
      {0, 31, 0, "+1", false, false, InputError::Format, -1},
      {0, 31, 0, " 1", false, false, InputError::Format, -1},
      {0, 31, 0, "1.0", false, false, InputError::Format, -1},
      {0, 31, 0, "", false, true, InputError::None, 0},
      {1, 31, 0, "", false, false, InputError::Range, 0},
      {0, 2147483647, 0, "2147483647", false, true, InputError::None, 2147483647},
      {0, 2147483647, 0, "4294967297", false, false, InputError::Format, -1},
      {0, 2147483647, 0, "100000001", true, false, InputError::Format, -1},
      {5, 90000, 1, "", false, false, InputError::Format, -1},
      {5, 90000, 1, "0.5", false, true, InputError::None, 5},
      {5, 90000, 1, "0.04", false, false, InputError::Range, 0},
      {5, 90000, 1, "12.39", false, true, InputError::None, 123},
      {5, 90000, 1, "9000.1", false, false, InputError::Range, 90001},
      {5, 90000, 1, "12", true, true, InputError::None, 120},  // hex choice ignored
      {5, 90000, 1, "1F", true, false, InputError::Format, -1},
      {5, 90000, 1, "-0.1", false, false, InputError::Format, -1},
      {0, 90000, 1, "99999999999.9", false, false, InputError::Format, -1},
  };
  // Each case gets a fresh box. Without decimals only plain digits pass, so signs, blanks and
  // points are format errors. An empty entry is 0, which is a range error when the minimum is 1.
  // With decimals, an empty entry is a format error and the hex choice is ignored. The result
  // column is checked only for closing cases, so the 32 of a range error is never compared.
  for (const auto& c : cases) {
    InputBoxRules box({c.minimum, c.maximum, c.decimals});
    const bool closes = box.confirm(c.text, c.hex);
    SCOPED_TRACE(::testing::Message()
                 << '"' << c.text << "\" in " << c.minimum << ".." << c.maximum << " with "
                 << c.decimals << " decimals" << (c.hex ? ", hex" : ""));
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(box.error(), c.error);
    // Only a closing OK has a result.
    EXPECT_EQ(box.result(), c.closes ? std::optional(c.result) : std::nullopt);
  }
}

TEST(InputRules, BaseChoiceOnlyWithoutDecimals) {
  // The base choice is offered only when decimals is 0.
  EXPECT_TRUE(InputBoxRules({0, 31, 0}).baseChoiceEnabled());
  EXPECT_FALSE(InputBoxRules({5, 90000, 1}).baseChoiceEnabled());
}

TEST(InputRules, CancelAfterAFailedOkGivesNoResult) {
  // Cancel clears the error the failed OK left, so error() reports None afterwards.
  InputBoxRules box({0, 31, 0});
  EXPECT_FALSE(box.confirm("32", false));
  box.cancel();
  EXPECT_EQ(box.result(), std::nullopt);
  EXPECT_EQ(box.error(), InputError::None);
}

TEST(EditSetting, SettingTextShowsDecimalAndTheLastHexDigits) {
  struct Case {
    const char* name;
    std::int32_t setting;
    int hexWidth;
    const char* text;
  } cases[] = {
      {"address", 1, 2, "1 [01H]"},
      {"highest address", 254, 2, "254 [FEH]"},
      {"four digits", 1, 4, "1 [0001H]"},
      {"the hex part keeps only its last digits", 600, 2, "600 [58H]"},
  };
  // The hex part keeps only the last hexWidth digits: 600 is 258 in hex, so width 2 shows 58.
  for (const auto& c : cases) EXPECT_EQ(SettingText(c.setting, c.hexWidth), c.text) << c.name;
}

TEST(EditSetting, AsksAndACancelLeavesTheSetting) {
  // The asker receives the question as given. An answer is stored and shown as 17 [11H], while no
  // answer leaves the setting at 17. asked keeps every question, so the second call's question is
  // asked[1].
  ScriptedAsker box;
  box.answer = 17;
  std::int32_t setting = 5;
  EXPECT_EQ(EditSetting(setting, {"Address:", {0, 31, 0}, 5}, 2, box.asker()), "17 [11H]");
  EXPECT_EQ(setting, 17);
  ASSERT_EQ(box.asked.size(), 1u);
  EXPECT_EQ(box.asked[0].maximum, 31);
  EXPECT_EQ(box.asked[0].minimum, 0);
  EXPECT_EQ(box.asked[0].prompt, "Address:");
  EXPECT_EQ(box.asked[0].initial, 5);

  box.answer = std::nullopt;
  EXPECT_EQ(EditSetting(setting, {"Time:", {5, 90000, 1}, 17}, 4, box.asker()), "17 [0011H]");
  EXPECT_EQ(setting, 17);
  EXPECT_EQ(box.asked[1].decimals, 1);
}

}  // namespace
