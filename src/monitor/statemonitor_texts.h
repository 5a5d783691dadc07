#pragma once

#include <span>

#include "core/control_text.h"
#include "core/text.h"

// Captions and hints of the status monitor window's controls. The lamp labels, "T", "R", "S", "0"
// and the setting text are the same in both languages and are not in the table.
std::span<const ControlText> StateMonitorControlTexts();

// The window's own texts: its caption, the seconds unit and the input box prompts.
struct StateMonitorTexts {
  static constexpr Text kCaptionBase{"Status Monitor", "狀態監視器"};
  static constexpr Text kSeconds{" Sec", " 秒"};
  static constexpr Text kMonitorTimePrompt{"Please Input the Monitor Time:(&P)",
                                           "請輸入監視時間間隔(&P):"};
  static constexpr Text kSlaveAddressPrompt{"Please Input the &Slave Adddress:",
                                            "請輸入通訊位址(&S):"};
  static constexpr Text kTimeoutPrompt{"Please Input Communication Timeout Interval(&P):",
                                       "請輸入通訊超時時間(&P):"};
  static constexpr Text kScrollMaxPrompt{
      "Please Input the Max. of ScrollBar(Freq. Command to 400.00):(&P)",
      "請輸入捲軸之最大值(介於頻率命令與400.00間)(&P):"};
  static constexpr Text kFrequencyPrompt{"Please Input the Freq. Command", "請輸入頻率命令:"};
};
