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
  // The first progress line through a Modbus TCP gateway, which sets its own line.
  static constexpr Text kGatewayAddressesOnly{
      "Modbus TCP gateway: baud rate and protocol do not apply (the gateway sets its own line); "
      "only the slave addresses are searched.",
      "Modbus TCP 閘道：鮑率與通訊協定不適用 (由閘道設定其序列線)，只搜尋通訊位址。"};
};
