#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/control_text.h"
#include "core/text.h"
#include "monitor/trend_range.h"

// Captions and hints of the trend window's controls (the series' tick boxes take their captions
// from the series table).
std::span<const ControlText> TrendControlTexts();

struct TrendTexts {
  // The status monitor's tool-bar button and Control menu item that open its trend.
  static constexpr Text kOpenTrend{"Trend...", "趨勢圖..."};
  static constexpr Text kOpenTrendHint{"Show the status values over time as a plot",
                                       "以圖形顯示狀態數值隨時間之變化"};
  // The trend window's caption: this, ": " and the status monitor's caption after its own name.
  static constexpr Text kCaptionBase{"Trend", "趨勢圖"};
  static constexpr Text kNoSamples{"No status answer yet: start the status monitor.",
                                   "尚無狀態資料: 請開始監視。"};
  static constexpr Text kPngFilter{"PNG pictures (*.png)", "PNG 圖檔 (*.png)"};
  static constexpr Text kCsvFilter{"CSV files (*.csv)", "CSV 檔案 (*.csv)"};
  static constexpr Text kSaveFailed{"The file could not be saved: ", "無法儲存檔案: "};
  // The read-out under the mouse: a lamp's state, and a value the answer did not carry.
  static constexpr Text kLampLit{"on", "亮"};
  static constexpr Text kLampBlinking{"blinking", "閃爍"};
  static constexpr Text kLampUnlit{"off", "暗"};
  static constexpr Text kNoValue{"--", "--"};
  // The line above a saved picture: the setting, the address and the stretch of time shown.
  static constexpr Text kPictureTitle{"%1   slave address %2   %3 to %4",
                                      "%1   通訊位址 %2   %3 至 %4"};
};

// The title line of a saved picture, "K-Type,COM1,9600,7,N,2 ASCII   slave address 1   2026-12-13
// 14:05:12 to 14:35:12": the end's date only when it is another day.
std::string TrendPictureTitle(const std::string& settingText, std::uint32_t slaveAddress,
                              const TimeSpan& shown, int languageIndex);
