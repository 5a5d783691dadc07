#pragma once

#include <span>
#include <string>

#include "comm/network_address.h"
#include "comm/port_map.h"
#include "core/control_text.h"
#include "core/text.h"

// Captions of the serial ports window's controls.
std::span<const ControlText> SerialPortsControlTexts();

struct SerialPortsTexts {
  // The columns of the adapter list.
  static constexpr Text kColumns[] = {{"Device", "裝置"},         {"Description", "說明"},
                                      {"Manufacturer", "製造商"}, {"Serial number", "序號"},
                                      {"USB ID", "USB 識別碼"},   {"State", "狀態"}};
  // The list's only line when the system has no adapter.
  static constexpr Text kNoAdapter{"No USB serial adapter found", "找不到USB串列埠裝置"};
  static constexpr Text kBusy{"in use by another program", "被其他程式使用中"};
  static constexpr Text kNotPresent{"not present", "不存在"};
  static constexpr Text kPresent{"present", "存在"};
  static constexpr Text kNotSerial{"not a serial device", "不是串列埠裝置"};
  static constexpr Text kSetByVariable{"%1 is set and takes precedence: %2",
                                       "環境變數%1已設定，以其為準：%2"};
  static constexpr Text kNotValid{"not valid: ", "格式錯誤："};
  static constexpr Text kSchemes[] = {
      {"network: serial device server, raw TCP", "網路：串列裝置伺服器，原始 TCP"},
      {"network: serial device server, RFC 2217 (this program sets its line)",
       "網路：串列裝置伺服器，RFC 2217 (由本程式設定其序列線)"},
      {"network: Modbus TCP gateway (families K, W, x and J)",
       "網路：Modbus TCP 閘道 (K、W、x、J 系列)"}};
  static constexpr Text kLinks[] = {{"not connected yet", "尚未連線"},
                                    {"connecting", "連線中"},
                                    {"connected", "已連線"},
                                    {"not reachable: ", "無法連線："}};
  static constexpr Text kSaveFailed{
      "The port mapping could not be saved: the settings file cannot be written.",
      "通訊埠對應無法儲存：設定檔無法寫入。"};
};

// What a mapped device is now, in the user's language: the adapter's description and where the
// system has it ("FT232R USB UART (/dev/ttyUSB0)"), "present" for a device that the enumeration
// does not list (a pseudo-terminal), "not a serial device" for a plain file or a folder, or "not
// present".
std::string MappedDeviceText(const MappedDevice& located, int languageIndex);

// The state line of one COM port in the serial ports window: what its device (or network address)
// is now, and, while its variable is set, that the variable decides.
std::string MappingStateText(const PortMapping& mapping, const MappedDevice& located,
                             int languageIndex);

// What a network mapping leads to: the kind of server of a valid address ("network: Modbus TCP
// gateway ..."), or "not valid: " and why not.
std::string NetworkMappingText(const std::string& address, int languageIndex);

// How the program's connection to a network port stands: "connected", "not reachable: Connection
// refused" (the reason in the system's words) and so on.
std::string NetworkLinkText(NetworkLinkState state, const std::string& reason, int languageIndex);
