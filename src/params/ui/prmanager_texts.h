#pragma once

#include <span>

#include "core/control_text.h"
#include "core/text.h"

// Captions and hints of the parameter manager window's controls. The tool buttons show their
// values and CheckBox_Byte keeps "Byte(04)(&Z)" in both languages, so they are not in the table;
// the hints of Button_Del and Edit_PrCon are English in both.
std::span<const ControlText> PrManagerControlTexts();

// The window's own texts: the prompts of the Setting menu and of the fields that ask. The group
// maxima and the maximum parameter number ask with their menu item's caption.
struct PrManagerTexts {
  static constexpr Text kSlaveAddressPrompt{"Please Input the Slave Adddress:", "請輸入通訊位址:"};
  static constexpr Text kTimeoutPrompt{"Please Input Communication Timeout Interval(&P):",
                                       "請輸入通訊超時時間(&P):"};
  static constexpr Text kFindPrompt{"Find a parameter number or a value:", "尋找參數號碼或數值:"};
  static constexpr Text kNotFound{"Not found: %1", "找不到: %1"};
  static constexpr Text kDataNumberPrompt{"Please Input the data number to be read:",
                                          "請輸入欲讀取之資料數:"};
};
