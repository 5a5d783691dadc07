/*
 * Holds the user-interface texts of the main window and the About box as constant tables, each
 * text as an English and a Chinese pair. Menu items and tool buttons are ControlText rows keyed by
 * object name, each with a caption pair and a hint pair. The main window's messages are one
 * MainWindowTexts value. The spans let other code iterate over the rows without knowing the array
 * sizes.
 */
#include "app/app_texts.h"

namespace {

// Both languages empty. It stands for a control that has no caption or no hint.
constexpr Text kNone{"", ""};

// Each row is the object name, the caption pair and the hint pair. The '&' marks the accelerator
// letter: the Chinese captions keep that letter in parentheses after the word.
constexpr ControlText kMainWindowTable[] = {
    {"MenuItem_Env", {"&Environment", "環境(&E)"}, kNone},
    {"MenuItem_Open",
     {"&Open Environment File", "開啟環境檔(&O)"},
     {"Open environment setting file", "開啟環境設定檔"}},
    {"MenuItem_Save",
     {"&Save Environment File", "儲存環境檔(&S)"},
     {"Save environment setting file", "儲存環境設定檔"}},
    {"MenuItem_SaveAs",
     {"Save Environment File &As...", "另存新的環境檔(A)..."},
     {"Save environment setting file to a new file", "將環境設定檔另存新檔"}},
    {"MenuItem_Exit", {"&Exit", "離開(&E)"}, {"Exit the program", "結束程式"}},
    {"MenuItem_Tools", {"&Tools", "工具(&T)"}, kNone},
    {"MenuItem_Calculator",
     {"&Calculator  ", "計算機(&C)"},
     {"Calculate the CRC,LRC chechsum and Hex/Dec/Oct transformer",
      "計算CRC,LRC偵誤值及8/10/16進制轉換器"}},
    {"MenuItem_Autodetect",
     {"&Auto detect", "自動偵測(&A)"},
     {"Auto detect Baudrate, Protocol and Slave Address, active as status monitor is stopped",
      "自動偵測鮑率、通訊協定及通訊位址，在狀態監視器停止時才能動作"}},
    {"MenuItem_DriveLine",
     {"&Drives on the line...", "線上驅動器(&D)..."},
     {"Find every drive on a line or behind a gateway, and back them all up at once",
      "找出線路上或閘道後的所有驅動器，並一次全部備份"}},
    {"MenuItem_SerialPorts",
     {"Serial &ports...", "通訊埠對應(&P)..."},
     {"Choose the serial adapters that COM1 and COM2 lead to", "選擇COM1與COM2所對應的串列埠裝置"}},
    {"MenuItem_View", {"&View", "檢視(&V)"}, kNone},
    {"MenuItem_StateMonitor", {"&Status Monitor", "狀態監視器(&S)"}, kNone},
    {"MenuItem_ParameterManager", {"&Parameter Manager", "參數總管(&P)"}, kNone},
    {"MenuItem_DataTRMonitor",
     {"&Data Transmit, Receive Monitor", "資料傳送接收監視器(&D)"},
     kNone},
    {"MenuItem_Window", {"&Window", "視窗管理(&W)"}, kNone},
    {"MenuItem_Cascade", {"&Cascade", "重疊顯示(&C)"}, kNone},
    {"MenuItem_Tile", {"&Tile", "非重疊顯示(&T)"}, kNone},
    {"MenuItem_AllMin", {"All &Minimized", "全部最小化(&M)"}, kNone},
    {"MenuItem_ArrangeIcons", {"&Arrange lcons", "排列圖示(&A)"}, kNone},
    {"MenuItem_CloseAll", {"Cl&ose All", "全部關閉(&O)"}, kNone},
    {"MenuItem_Help", {"&Help", "求助(&H)"}, kNone},
    {"MenuItem_Manual",
     {"&Manual", "使用手冊(&M)"},
     {"Open the manual: a day with the program", "開啟使用手冊"}},
    {"MenuItem_About", {"&About...", "關於(&A)..."}, kNone},
    {"ToolButton_Open", kNone, {"Open environment setting file", "開啟環境設定檔"}},
    {"ToolButton_Save", kNone, {"Save environment setting to a file", "儲存環境設定檔"}},
};

// The rows of the About box, in the same form as the main window's rows.
constexpr ControlText kAboutBoxTable[] = {
    {"Form_About", {"About...", "關於..."}, kNone},
    {"Label_about", {"Korvane Communication Program", "Korvane通訊程式"}, kNone},
    {"Label2", {"Version", "版本"}, kNone},
    {"Button_OK", {"&OK", "確認(&O)"}, kNone},
};

}  // namespace

// The span refers to the static array, so it stays valid for the whole run.
const std::span<const ControlText> kMainWindowControlTexts = kMainWindowTable;

// The designated initializers are in the struct's member order, which C++ requires. Placeholders
// %1 and %2 are left for the caller to fill in.
const MainWindowTexts kMainWindowTexts = {
    .captionPrefix = {"Tavrel-", "Tavrel-"},
    .closeAllQuestion = {"Close All Windows?", "關閉所有視窗?"},
    .questionTitle = {"Question Dialog", "詢問對話盒"},
    .saveQuestion = {"Save Environment to file?", "將環境設定存檔?"},
    .saveFailure = {"Save Environment to file failure!", "儲存環境設定檔失敗!"},
    .readFailure = {"The environment file cannot be read.", "無法讀取環境設定檔。"},
    .notInteger = {"Line %1: \"%2\" is not an integer. The environment file was read up to the "
                   "line before it.",
                   "第 %1 行: \"%2\" 不是整數。環境設定檔只讀到它的前一行。"},
    .tooManyWindows = {"Only the first %1 windows of the environment file were opened; %2 more "
                       "were left out.",
                       "只開啟了環境設定檔的前 %1 個視窗，其餘 %2 個未開啟。"},
    .fileFilter = {"Series K Environment file(*.ken);;All Files(*.*)",
                   "Series K Environment file(*.ken);;All Files(*.*)"},
    .manualCaption = {"Tavrel manual", "Tavrel 使用手冊"},
    .manualMissing = {"The manual cannot be read.", "無法讀取使用手冊。"},
};

// A view onto kAboutBoxTable, like the main-window span.
const std::span<const ControlText> kAboutBoxControlTexts = kAboutBoxTable;
