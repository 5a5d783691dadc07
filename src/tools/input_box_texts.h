#pragma once

#include "core/text.h"

// The input box's texts. The base choice ("&Dec (10)", "&Hex (16)") is the same in both languages.
struct InputBoxTexts {
  static constexpr Text kCaption{"Input box", "輸入對話盒"};
  static constexpr Text kOk{"&OK", "確認(&O)"};
  static constexpr Text kCancel{"&Cancel", "取消(&C)"};
  static constexpr Text kFormatError{"Input data format incorrect!", "輸入資料格式錯誤!"};
  static constexpr Text kRangeError{"Input data out of range!", "輸入資料超出範圍!"};
  static constexpr const char* kDecimalBase = "&Dec (10)";
  static constexpr const char* kHexBase = "&Hex (16)";
};
