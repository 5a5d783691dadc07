/*
 * Holds the caption and hint, in English and Chinese, of each named control of the status monitor
 * window in one table, which StateMonitorControlTexts hands out as a span. Each row gives a
 * control name, then its caption, then its hint, and kNone fills whichever of the two a control
 * lacks. Texts that several rows share are named constants, so that a menu entry and its tool
 * button, or the _A and _M button pairs, always show identical words. The trend rows reuse the
 * trend window's own texts.
 */
#include "monitor/statemonitor_texts.h"

#include "monitor/trend_texts.h"

namespace {

// Empty in both languages; it fills the caption slot of hint-only controls such as the tool
// buttons and the hint slot of caption-only ones such as the labels.
constexpr Text kNone{"", ""};

// Shared by Button_RESET and the BitBtn_RESET_A and _M rows; in each caption the character after &
// is the access key, which the Chinese text puts in parentheses.
constexpr Text kReset{"RESET(&I)", "重置(&I)"};
// Only Button_RESET carries this hint; the BitBtn reset rows pair kReset with kNone.
constexpr Text kResetHint{"Send RESET Command", "送出\"重置\"指令"};
// Caption of Button_EF and BitBtn_EF_M; the English marks F inside the word, the Chinese appends
// (&F).
constexpr Text kEf{"E&F", "外部異常(&F)"};
// Used by MenuItem_MonitorTime and ToolButton_MonitorTime alike; the interval it describes is the
// one StatusMonitor counts in ticks between status requests.
constexpr Text kMonitorTimeHint{
    "Select the time inverval that the Status Monitor command sends to the AC Driver, i.e. the "
    "update interval of status",
    "設定送出\"讀取交流馬達驅動器狀態\"指令之時間週期，即所讀取狀態之更新週期"};
// Shared by MenuItem_SlaveAdr and ToolButton_Adr.
constexpr Text kSlaveAdrHint{"Set the communication address", "設定通訊位址"};
// Shared by MenuItem_ComSet and ToolButton_ComSet.
constexpr Text kComSetHint{"Set VFD type, COM port, Baudrate, Protocol",
                           "設定交流馬達驅動器之型別，通訊埠，鮑率及通訊協定"};
// Each run and jog caption here serves both an _A and an _M button, neither of which has a hint.
constexpr Text kFwdRun{"FWD+&RUN", "正向運轉(&R)"};
constexpr Text kRevRun{"REV+RU&N", "反向運轉(&N)"};
constexpr Text kFwdJog{"FWD+&JOG", "正向寸動(&J)"};
constexpr Text kRevJog{"REV+JO&G", "反向寸動(&G)"};

// Some controls get only a hint (the edit box, scroll bar and tool buttons) and some only a
// caption (the BitBtn buttons, status labels and several menu items); the status label captions
// pad with dots in both languages.
constexpr ControlText kTexts[] = {
    {"Button_RUN", {"&RUN", "運轉(&R)"}, {"Send RUN Command", "送出\"運轉\"指令"}},
    {"Button_STOP", {"STOP(&A)", "停止(&A)"}, {"Send STOP Command", "送出\"停止\"指令"}},
    {"Button_jog", {"&JOG", "寸動(&J)"}, {"Send JOG Command", "送出\"寸動\"指令"}},
    {"Button_fwd", {"FWD(&G)", "正轉(&G)"}, {"Send Forward Command", "送出\"正轉\"指令"}},
    {"Button_rev", {"REV(&N)", "反轉(&N)"}, {"Send Reverse Command", "送出\"反轉\"指令"}},
    {"Button_ChangeDir",
     {"Change &Dir.", "改變方向(&D)"},
     {"Send Change direction Command ", "送出\"改變運轉方向\"指令"}},
    {"Button_EF", kEf, {"Send External Fault Command", "送出\"外部異常\"指令"}},
    {"Button_RESET", kReset, kResetHint},
    {"BitBtn_FWDRUN_A", kFwdRun, kNone},
    {"BitBtn_FWDRUN_M", kFwdRun, kNone},
    {"BitBtn_REVRUN_A", kRevRun, kNone},
    {"BitBtn_REVRUN_M", kRevRun, kNone},
    {"BitBtn_FWDJOG_A", kFwdJog, kNone},
    {"BitBtn_FWDJOG_M", kFwdJog, kNone},
    {"BitBtn_REVJOG_A", kRevJog, kNone},
    {"BitBtn_REVJOG_M", kRevJog, kNone},
    {"BitBtn_FSTOP_A", {"FWD+STOP(&A)", "正轉停止(&A)"}, kNone},
    {"BitBtn_RSTOP_A", {"REV+STOP(&K)", "反轉停止(&K)"}, kNone},
    {"BitBtn_STOP_M", {"STOP(&A)", "停止(&A)"}, kNone},
    {"BitBtn_RESET_A", kReset, kNone},
    {"BitBtn_RESET_M", kReset, kNone},
    {"BitBtn_EF_M", kEf, kNone},
    {"MenuItem_Setting", {"&Setting", "設定(S)"}, kNone},
    {"MenuItem_MonitorTime",
     {"&Monitor time interval(Sec)", "監視時間間隔(秒)(&M)"},
     kMonitorTimeHint},
    {"MenuItem_SlaveAdr", {"Slave &Address", "通訊位址(&A)"}, kSlaveAdrHint},
    {"MenuItem_ComSet", {"&Communicatioin format", "設定通訊格式(&C)"}, kComSetHint},
    {"MenuItem_Timeout", {"Communication &Timeout Interval", "通訊超時時間(&T)"}, kNone},
    {"MenuItem_ScrollMax",
     {"&Max. of ScrollBar", "捲軸之最大值(&M)"},
     {"Input the Max. value of ScrollBar", "輸入捲軸之最大值"}},
    {"MenuItem_Control", {"&Control", "控制(&C)"}, kNone},
    {"MenuItem_Start", {"&Start State Monitor", "開始監視交流馬達驅動器(&S)"}, kNone},
    {"MenuItem_Stop", {"St&op State Monitor", "停止監視交流馬達驅動器(&O)"}, kNone},
    {"MenuItem_FreqCom",
     {"&Freq. Command controlled by communication", "頻率命令由通訊控制(&F)"},
     {"Freq. Command controlled by communication", "送出\"頻率命令由通訊控制\"指令"}},
    {"MenuItem_PU",
     {"P&U (Operation command controlled by communication)", "運轉命令由通訊控制(P&U)"},
     {"Operation Command Controlled by Communication", "送出\"運轉命令由通訊控制\"指令"}},
    {"CheckBox_Broadcast", {"Broadcast", "廣播"}, kNone},
    {"Label5", {"Fre&q. command to be sent", "欲送出之頻率命令(&q)"}, kNone},
    {"Label_ErrNum1", {"Error number:..........", "錯誤碼:..................."}, kNone},
    {"Label_AMDState1", {"AMD State:.............", "AMD 狀態:.............."}, kNone},
    {"Label_Fcom1", {"Freq. command:......", "頻率命令:..............."}, kNone},
    {"Label_Fout1", {"Output freq.:...........", "輸出頻率:..............."}, kNone},
    {"Label_Cout1", {"Output current:.......", "輸出電流:..............."}, kNone},
    {"Label_VDCB1", {"DC bus voltage:......", "DC bus 電壓:.........."}, kNone},
    {"Label_Vout1", {"Output voltage:.......", "輸出電壓:..............."}, kNone},
    {"Label_MultiStep1", {"Multi-step:...............", "多段速:..................."}, kNone},
    {"Label_PLCStep1", {"PLC-step:................", "PLC運轉段速:........."}, kNone},
    {"Label_PLCTime1", {"PLC time:................", "PLC運轉時間:........."}, kNone},
    {"Label_Counter1", {"Counter value:........", "計數器數值:..........."}, kNone},
    {"MaskEdit_Fcom",
     kNone,
     {"Enter the freq. command and press the Enter Key to send it to AC Driver",
      "輸入頻率命令並按下鍵盤\"確認鍵\"以將其送出"}},
    {"ScrollBar_Fcom",
     kNone,
     {"Change the freq. command and send it to AC Driver", "改變頻率命令並自動將其送出"}},
    {"Label_ScrollMax", kNone, {"The Max. value of ScrollBar", "捲軸之最大值"}},
    {"ToolButton_StartMonitor", kNone, {"Start State Monitor", "開始監視交流馬達驅動器"}},
    {"ToolButton_StopMonitor", kNone, {"Stop State Monitor", "停止監視交流馬達驅動器"}},
    {"ToolButton_MonitorTime", kNone, kMonitorTimeHint},
    {"ToolButton_Adr", kNone, kSlaveAdrHint},
    {"ToolButton_ComSet", kNone, kComSetHint},
    {"ToolButton_Trend", TrendTexts::kOpenTrend, TrendTexts::kOpenTrendHint},
    {"MenuItem_Trend", TrendTexts::kOpenTrend, TrendTexts::kOpenTrendHint},
    {"MenuItem_Record",
     {"Record to file...", "記錄至檔案..."},
     {"A CSV row for every status answer until the entry is chosen again",
      "每次狀態回應寫入一列 CSV，再次選擇此項時停止"}},
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole program and callers may
// keep it.
std::span<const ControlText> StateMonitorControlTexts() { return kTexts; }
