/*
 * Holds the captions and hints of the drive line window's controls in two languages. Each entry is
 * keyed by the object name the window gives the control, and the entries are handed out as one
 * read-only span.
 */
#include "line/line_texts.h"

namespace {

// The empty pair, for a control with no caption or no hint.
constexpr Text kNone{"", ""};

// Each entry is an object name, its caption pair and its hint pair. An ampersand marks the
// keyboard accelerator's letter. ToolButton_ComSet has no caption here because the window writes
// the line setting on it.
constexpr ControlText kTexts[] = {
    {"Form_DriveLine", {"Drives on the line", "線上驅動器"}, kNone},
    {"Label_Setting", {"Setting", "通訊設定"}, kNone},
    {"ToolButton_ComSet",
     {"", ""},
     {"The line's port, family, baud rate and format (the communication format dialog)",
      "線路的通訊埠、機種、鮑率與格式 (通訊格式設定)"}},
    {"Label_Addresses", {"Addresses", "通訊位址"}, kNone},
    {"Edit_Addresses",
     kNone,
     {"The slave addresses to scan: 1-247, 1,3,7 or 5-9,12",
      "要掃描的通訊位址：1-247、1,3,7 或 5-9,12"}},
    {"CheckBox_Fast", {"Fast exchange", "快速通訊(&F)"}, kNone},
    {"Button_Scan",
     {"&Scan", "掃描(&S)"},
     {"Sends the status request to each address and lists every drive that answers",
      "對每個位址送出狀態讀取，列出有回應的驅動器"}},
    {"Button_Stop", {"S&top", "停止(&T)"}, kNone},
    {"Label_Folder", {"Backups in", "備份資料夾"}, kNone},
    {"Button_Folder", {"&Folder...", "資料夾(&F)..."}, kNone},
    {"Button_BackupAll",
     {"&Back up all", "全部備份(&B)"},
     {"Reads every drive's parameters into its own file in the folder (W-007.kda)",
      "讀取每台驅動器的參數，存成資料夾中各自的檔案 (W-007.kda)"}},
    {"Button_CompareAll",
     {"&Compare all with backups", "全部與備份比對(&C)"},
     {"Reads every drive's parameters and compares them with its file in the folder",
      "讀取每台驅動器的參數並與資料夾中的檔案比對"}},
    {"Button_OpenMonitor",
     {"Open status &monitor", "開啟狀態監視(&M)"},
     {"A status monitor for the selected drive, its setting and address filled in",
      "為選取的驅動器開啟狀態監視，並帶入其設定與位址"}},
    {"Button_OpenManager",
     {"Open &parameter manager", "開啟參數管理(&P)"},
     {"A parameter manager for the selected drive, its setting and address filled in",
      "為選取的驅動器開啟參數管理，並帶入其設定與位址"}},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const ControlText> DriveLineControlTexts() { return kTexts; }
