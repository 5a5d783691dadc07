#include "monitor/trend_texts.h"

namespace {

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
