/*
 * Holds the calculator window's captions and help as English and Chinese pairs, along with
 * single-language base names, a placeholder and two messages about the base lists.
 */
#pragma once

#include "core/text.h"

// The calculator's captions. The base names are the same in both languages.
struct CalculatorTexts {
  static constexpr Text kCaption{"Calculator", "計算機"};
  static constexpr Text kCheckSumTitle{"Calculate Check Sum", "計算偵誤值"};
  // Each byte is typed as two hex digits, so 2, 3 and 12 become "02030C". The 60-character limit
  // comes to 30 bytes.
  static constexpr Text kCheckSumHelp{
      "Input the value to be calculated, by hexacecimal value in series,  two digit as a number, "
      "ex: 2,3,12... input as 02030C, max 60 characters",
      "以16進位輸入欲計算之資料，兩位數為一數字，例如： 2,3,12... 輸入為 02030C，最大可輸入60位數"};
  static constexpr Text kCheckSumInput{"In&put", "輸入(&p)"};
  static constexpr Text kCrcResult{"CRC checksum=", "CRC 偵誤值="};
  static constexpr Text kLrcResult{"LRC checksum=", "LRC 偵誤值="};
  static constexpr Text kTransferTitle{"Transfer between Hex, Oct and Decimal",
                                       "16進制，8進制與10進制間之轉換"};
  static constexpr Text kTransferInput{"&Input", "輸入(&I)"};
  // The '&' marks the mnemonic character, so both base labels have a keyboard accelerator in
  // either language.
  static constexpr Text kInputBase{"(D&1)", "(D&1)"};
  static constexpr Text kTransferOutput{"Output", "輸出"};
  static constexpr Text kOutputBase{"(D&2)", "(D&2)"};
  // These follow the order of NumberBase (Octonary, Decimal, Hexadecimal), so a NumberBase value
  // cast to an index picks its name.
  static constexpr const char* kBaseNames[] = {"Octonary", "Decimal", "Hexadecimal"};
  static constexpr const char* kNoResult = "____";
  static constexpr const char* kInputBaseChanged =
      "ComboBox_TransferInput->Items might been changed!!";
  static constexpr const char* kOutputBaseChanged =
      "ComboBox_TransferOutput->Items might been changed!!";
};
