/*
 * Holds the trend window's control texts in both languages, each entry keyed by its control's
 * name. It also builds the title of a saved picture from the setting text, the slave address and
 * the stretch of time shown.
 */
#include "monitor/trend_texts.h"

#include "core/filled_text.h"
#include "monitor/status_record.h"

namespace {

// The plot's entry has empty first texts and carries only its second pair of texts.
constexpr ControlText kTexts[] = {
    {"ToolButton_Pause",
     {"&Pause", "暫停(&P)"},
     {"Hold the plot where it is; the answers keep being recorded",
      "停住圖形；狀態資料仍繼續記錄"}},
    {"ToolButton_Live",
     {"&Live", "即時(&L)"},
     {"Back to the live view that scrolls with the newest answers",
      "回到隨最新資料捲動之即時圖形"}},
    {"ToolButton_SavePng",
     {"Save as P&NG...", "另存為 P&NG..."},
     {"Save the plot as it is shown as a picture", "將目前顯示之圖形存成圖檔"}},
    {"ToolButton_SaveCsv",
     {"Save as &CSV...", "另存為 &CSV..."},
     {"Save the recorded answers (up to the last 30 minutes) as a CSV file",
      "將記錄之狀態資料(最近 30 分鐘)存成 CSV 檔"}},
    {"Plot_Trend",
     {"", ""},
     {"Mouse wheel: zoom the time; drag: zoom into a stretch; Live: back to the newest",
      "滑鼠滾輪: 縮放時間；拖曳: 放大所選區間；即時: 回到最新資料"}},
};

}  // namespace

std::span<const ControlText> TrendControlTexts() { return kTexts; }

std::string TrendPictureTitle(const std::string& settingText, std::uint32_t slaveAddress,
                              const TimeSpan& shown, int languageIndex) {
  // Whole seconds: "2026-12-13 14:05:12".
  const std::string from = TimeStampText(shown.fromMs).substr(0, 19);
  std::string to = TimeStampText(shown.toMs).substr(0, 19);
  // When the end falls on the same date, which is the first 10 characters, the date and its
  // following space are dropped, so the title names the date once.
  if (to.compare(0, 10, from, 0, 10) == 0) to.erase(0, 11);
  // The four texts are passed in this order: setting, address, start and end.
  return PickFilled(TrendTexts::kPictureTitle, languageIndex,
                    {settingText, std::to_string(slaveAddress), from, to});
}
