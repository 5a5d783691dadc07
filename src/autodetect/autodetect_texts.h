#pragma once

#include <span>

#include "core/control_text.h"
#include "core/text.h"

// Captions of the auto-detection window's controls. Label1_Type, Label1_COM, the family names and
// the list entries are the same in both languages.
std::span<const ControlText> AutoDetectControlTexts();

// The texts the auto-detection writes into its memos and the message window, and the address
// prompt.
struct AutoDetectTexts {
  static constexpr Text kAddressPrompt{"Please Input Slave Address:", "請輸入通訊位址"};
  static constexpr Text kPortBusy{"The Com Port selected has been used! Auto-detect stopped.",
                                  "所選擇的通訊埠已被使用，停止自動偵測!"};
  static constexpr Text kSucceed{"--------------Auto-detect succeed", "--------------自動偵測成功"};
  static constexpr Text kEnd{"--------------Auto detect end", "--------------自動偵測結束"};
  static constexpr Text kContinue{"--------------Continue detect......",
                                  "--------------繼續自動偵測......"};
  static constexpr Text kFailed{"--------------Auto-detect failed!", "--------------自動偵測失敗!"};
  static constexpr Text kBaudLabel{"Baudrate=", "鮑率="};
  static constexpr Text kProtocolLabel{"Protocol=", "通訊協定="};
  static constexpr Text kAddressLabel{"Slave address=", "通訊位址="};
  // After the address of an answer that came complete but fails the answer check (checksum,
  // slave or function): noise at a wrong baud rate can end at LF by chance.
  static constexpr Text kInvalidMark{" (answer invalid)", " (回應資料無效)"};
  // After the address of an answer that came after its probe's wait, credited to that probe by
  // the slave it names: how long after the request it was taken, and what would wait for it.
  static constexpr Text kLateMarkFast{" (answered late, %1 ms: raise the reply allowance)",
                                      " (延遲回應 %1 ms：請加大回應容許時間)"};
  static constexpr Text kLateMarkTick{" (answered late, %1 ms: raise the time-out)",
                                      " (延遲回應 %1 ms：請加大通訊超時時間)"};
  // The first progress line through a Modbus TCP gateway, which sets its own line.
  static constexpr Text kGatewayAddressesOnly{
      "Modbus TCP gateway: baud rate and protocol do not apply (the gateway sets its own line); "
      "only the slave addresses are searched.",
      "Modbus TCP 閘道：鮑率與通訊協定不適用 (由閘道設定其序列線)，只搜尋通訊位址。"};

  // The progress line when an RFC 2217 server refused COM port control during the run.
  static constexpr Text kServerKeepsItsLine{
      "The device server keeps its own line (it refused COM port control): baud rate and "
      "protocol cannot be searched; only the slave addresses are searched, at the line it has.",
      "裝置伺服器保留其自身的序列線 (拒絕 COM "
      "埠控制)：無法搜尋鮑率與通訊協定，只在其現有序列線上搜尋通訊位址。"};

  // Below the end text: how long the run took (%3) and how far it came.
  static constexpr Text kTookFinished{"Took %3 · finished after %1 of %2 probes",
                                      "耗時 %3 · 偵測完成：%2 次中已偵測 %1 次"};
  static constexpr Text kTookStoppedByUser{"Took %3 · stopped by the user after %1 of %2 probes",
                                           "耗時 %3 · 使用者已停止偵測：%2 次中已偵測 %1 次"};
  static constexpr Text kTookStoppedAtFirst{
      "Took %3 · stopped at the first answer after %1 of %2 probes",
      "耗時 %3 · 找到後即停止：%2 次中已偵測 %1 次"};

  // Durations: the expected one beside the counts ("about 2 min 5 s"), the one a run took.
  static constexpr Text kAbout{"about %1", "約 %1"};
  static constexpr Text kSeconds{"%1 s", "%1 秒"};
  static constexpr Text kMinutesSeconds{"%1 min %2 s", "%1 分 %2 秒"};
  static constexpr Text kMinutes{"%1 min", "%1 分鐘"};
  static constexpr Text kHoursMinutes{"%1 h %2 min", "%1 小時 %2 分"};
  // At the end of tavrel-cli detect's probe lines.
  static constexpr Text kTimeLeft{"%1 left", "剩餘%1"};
  // In a result's block after the baud rate and protocol labels: a gateway sets its line itself,
  // a device server that refused COM port control keeps its own.
  static constexpr Text kGatewaysOwn{"(the gateway's own)", "(由閘道自行設定)"};
  static constexpr Text kServersOwn{"(the device server's own)", "(裝置伺服器自身的設定)"};

  // Use this setting: where the setting goes.
  static constexpr Text kTargetQuestion{"Use this setting in:", "將此設定套用於："};
  static constexpr Text kNewStatusMonitor{"a new status monitor", "新的狀態監視器"};
  static constexpr Text kNewParameterManager{"a new parameter manager", "新的參數總管"};
  static constexpr Text kOtherFamilyList{"%1 (its list holds family %2)", "%1 (其清單為 %2 系列)"};

  // Use this setting, in the message window.
  static constexpr Text kNoWindowToSet{
      "Use this setting: open a status monitor or a parameter manager first.",
      "套用此設定：請先開啟狀態監視器或參數總管。"};
  static constexpr Text kWindowBusy{
      "Use this setting: the window is communicating; stop it first, then use the setting again.",
      "套用此設定：該視窗正在通訊，請先停止後再套用。"};
};
