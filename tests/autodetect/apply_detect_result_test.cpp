/*
 * Checks how an auto-detection result is applied to the window used last. The result's setting
 * text and address are copied in unless the window is talking or missing, and each outcome has its
 * English and Chinese message. Each case runs against a fresh FakeMonitorSettings whose locked
 * flag stands for a window that is communicating.
 */
#include "autodetect/apply_detect_result.h"

#include <gtest/gtest.h>

#include "app/fake_environment_windows.h"

namespace {

// In the second case the fourth result field is false, the flag that marks an invalid answer, yet
// the result is still applied. In the third, family Q's address 255 ends as 254. A busy window
// ends with "K-Type,COM1,9600,7,N,2 ASCII" and address 1 instead of the result's values.
TEST(ApplyDetectResult, TheWindowUsedLastTakesTheSettingAndAddressUnlessItIsTalking) {
  struct Case {
    const char* name;
    DetectResult result;
    bool window;
    bool locked;
    ApplyOutcome outcome;
    std::string comm;  // what the window holds afterwards
    std::int32_t address;
    const char* message;
  } cases[] = {
      {"applied",
       {"19200", "(0)7,N,2 ASCII", 7, true, Family::W, "W-Type,COM2,19200,7,N,2 ASCII"},
       true,
       false,
       ApplyOutcome::Applied,
       "W-Type,COM2,19200,7,N,2 ASCII",
       7,
       ""},
      {"a marked answer is applied too: the user chose it",
       {"4800", "(0)8,O,1 RTU", 12, false, Family::K, "K-Type,COM1,4800,8,O,1 RTU"},
       true,
       false,
       ApplyOutcome::Applied,
       "K-Type,COM1,4800,8,O,1 RTU",
       12,
       ""},
      {"family Q's address 255 is one above what its windows take",
       {"9600", "(0)7,N,2 ASCII", 255, true, Family::Q, "Q-Type,COM1,9600,7,N,2 ASCII"},
       true,
       false,
       ApplyOutcome::Applied,
       "Q-Type,COM1,9600,7,N,2 ASCII",
       254,
       ""},
      {"a window that is talking keeps its own",
       {"19200", "(0)7,N,2 ASCII", 7, true, Family::W, "W-Type,COM1,19200,7,N,2 ASCII"},
       true,
       true,
       ApplyOutcome::WindowBusy,
       "K-Type,COM1,9600,7,N,2 ASCII",
       1,
       "Use this setting: the window is communicating; stop it first, then use the setting "
       "again."},
      {"no window to take it",
       {"19200", "(0)7,N,2 ASCII", 7, true, Family::W, "W-Type,COM1,19200,7,N,2 ASCII"},
       false,
       false,
       ApplyOutcome::NoWindow,
       "",
       0,
       "Use this setting: open a status monitor or a parameter manager first."},
  };
  for (const Case& c : cases) {
    FakeMonitorSettings monitor;
    monitor.locked = c.locked;
    // A null pointer stands for no window to take the result.
    const ApplyOutcome outcome = ApplyDetectResult(c.window ? &monitor : nullptr, c.result);
    EXPECT_EQ(outcome, c.outcome) << c.name;
    EXPECT_EQ(ApplyOutcomeText(outcome, 0), c.message) << c.name;
    // With no window there is nothing to inspect.
    if (!c.window) continue;
    EXPECT_EQ(monitor.comm, c.comm) << c.name;
    EXPECT_EQ(monitor.address, c.address) << c.name;
  }
  // Language index 1 gives the Chinese message.
  EXPECT_EQ(ApplyOutcomeText(ApplyOutcome::NoWindow, 1),
            "套用此設定：請先開啟狀態監視器或參數總管。");
}

}  // namespace
