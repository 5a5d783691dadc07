/*
 * Holds the traffic monitor window's words as language pairs: its controls' captions and second
 * texts by control name, the message shown when its port is occupied, the save error and the file
 * filter.
 */
#pragma once

#include "core/control_text.h"
#include "core/text.h"

// The traffic monitor's texts.
namespace TrafficMonitorTexts {

// Each entry is a control name, its caption pair and a second pair. ToolButton_ComSet has no
// caption, only a second text, and MenuItem_SaveLog and ToolButton_SaveLog share the same second
// text.
inline constexpr ControlText kControls[] = {
    {"Form_DataTRM", {"Data Transmit/Receive Monitor", "資料傳送接收監視器"}, {"", ""}},
    {"Label_ComTx", {"Data transmitting (Tx)", "傳送之資料(Tx)"}, {"", ""}},
    {"Label_ComRx", {"Data Receiving (Rx)", "接收之資料(Rx)"}, {"", ""}},
    {"CheckBox_ComOpen", {"Act as data receiver", "做為資料接收器"}, {"", ""}},
    {"ToolButton_Start", {"START", "開始"}, {"", ""}},
    {"ToolButton_Stop", {"STOP", "停止"}, {"", ""}},
    {"BitBtn_TClear", {"Clear", "清除"}, {"", ""}},
    {"BitBtn_RClear", {"Clear", "清除"}, {"", ""}},
    {"BitBtn_TSave", {"Save to file", "存成檔案"}, {"", ""}},
    {"BitBtn_RSave", {"Save to file", "存成檔案"}, {"", ""}},
    {"MenuItem_Setting", {"&Setting", "設定(&S)"}, {"", ""}},
    {"MenuItem_ComSet",
     {"&Communicatioin format", "通訊格式(&C)"},
     {"Set VFD type, COM port, Baudrate, Protocol",
      "設定交流馬達驅動器之型別，通訊埠，鮑率及通訊協定"}},
    {"ToolButton_ComSet",
     {"", ""},
     {"Set VFD type, COM port, Baudrate, Protocol",
      "設定交流馬達驅動器之型別，通訊埠，鮑率及通訊協定"}},
    {"MenuItem_RxWords", {"Words of each line of &Rx", "每一行之字數(&Rx)"}, {"", ""}},
    {"MenuItem_TxWords", {"Words of each line of &Tx", "每一行之字數(&Tx)"}, {"", ""}},
    {"MenuItem_Control", {"&Control", "控制(&C)"}, {"", ""}},
    {"MenuItem_Start", {"&START", "開始(&S)"}, {"", ""}},
    {"MenuItem_Stop", {"ST&OP", "停止(&O)"}, {"", ""}},
    {"MenuItem_SaveLog",
     {"Save &log with times...", "存成含時間之記錄檔(&L)..."},
     {"Both directions in the order they went, each piece with its time",
      "依傳送接收之先後存下資料，每段附時間"}},
    {"ToolButton_SaveLog",
     {"Save log with times", "存成含時間之記錄檔"},
     {"Both directions in the order they went, each piece with its time",
      "依傳送接收之先後存下資料，每段附時間"}},
};

// Shown in the message window when the monitor's own port cannot be opened to act as data
// receiver.
inline constexpr Text kPortOccupied = {"Com port occupied, can't use as data receiver",
                                       "通訊埠使用中，無法做為資料接收器"};
inline constexpr Text kSaveFailed = {"Save to file failure!", "存檔失敗!"};
// The same filter string serves both languages; its entries are separated by ";;".
inline constexpr Text kSaveFilter = {"Text file(*.txt);;All files(*.*)",
                                     "Text file(*.txt);;All files(*.*)"};

}  // namespace TrafficMonitorTexts
