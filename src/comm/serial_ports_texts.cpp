/*
 * Supplies the serial ports window's control captions and builds each COM port's state line from
 * its mapping and what the system reports of its device. MappingStateText chooses between the
 * network text (from the parsed address) and the device text (from the located adapter), then
 * wraps either one in the variable's sentence when the mapping comes from a variable. Each text is
 * taken from a language pair by the caller's language index.
 */
#include "comm/serial_ports_texts.h"

#include "comm/line_text.h"

namespace {

// The empty pair for the third column of entries that carry no second text.
constexpr Text kNone{"", ""};

constexpr ControlText kSerialPortsTable[] = {
    {"Form_SerialPorts", {"Serial ports", "通訊埠對應"}, kNone},
    {"Label_Adapters",
     {"Serial adapters of this computer (refreshed as they are plugged in or out):",
      "本電腦的串列埠裝置（插拔時自動更新）："},
     kNone},
    {"Label_COM1", {"COM&1 device:", "COM&1 裝置："}, kNone},
    {"Label_COM2", {"COM&2 device:", "COM&2 裝置："}, kNone},
    {"Label_Hint",
     {"Pick an adapter or type a device path. An adapter is kept by its stable name, so the "
      "choice follows it to another USB socket. A drive on the network: socket://HOST:PORT "
      "(a serial device server), rfc2217://HOST:PORT (one with COM port control) or "
      "modbus-tcp://HOST[:PORT] (a Modbus TCP gateway, port 502 if none is given).",
      "請選擇裝置或輸入裝置路徑。裝置以其固定名稱保存，換插到其他USB插槽仍然有效。網路上的驅動器："
      "socket://主機:埠 (串列裝置伺服器)、rfc2217://主機:埠 (具通訊埠控制者) 或 "
      "modbus-tcp://主機[:埠] (Modbus TCP 閘道，未指定埠時為 502)。"},
     kNone},
    {"BitBtn_OK", {"&OK", "確定(&O)"}, kNone},
    {"BitBtn_Cancel", {"&Cancel", "取消(&C)"}, kNone},
};

// Replaces only the first occurrence of marker; a text without the marker comes back unchanged.
std::string Replace(std::string text, const std::string& marker, const std::string& value) {
  const std::size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

}  // namespace

std::span<const ControlText> SerialPortsControlTexts() { return kSerialPortsTable; }

std::string MappedDeviceText(const MappedDevice& located, int languageIndex) {
  if (const auto& adapter = located.adapter) {
    // An enumerated adapter without a description shows its device alone; otherwise it shows
    // "description (device)".
    if (adapter->description.empty()) return VisibleLineText(adapter->device);
    return adapter->description + " (" + VisibleLineText(adapter->device) + ")";
  }
  // Checked in this order: absent first, then present and serial, then present but not serial.
  if (!located.present) return Pick(SerialPortsTexts::kNotPresent, languageIndex);
  return Pick(located.serial ? SerialPortsTexts::kPresent : SerialPortsTexts::kNotSerial,
              languageIndex);
}

std::string NetworkMappingText(const std::string& address, int languageIndex) {
  const NetworkAddressReading reading = ReadNetworkAddress(address);
  if (!reading.address) {
    return Pick(SerialPortsTexts::kNotValid, languageIndex) +
           std::string(Pick(reading.error, languageIndex));
  }
  // kSchemes is indexed by the scheme's enum value, so its entries must stay in the enum's order.
  return Pick(SerialPortsTexts::kSchemes[static_cast<int>(reading.address->scheme)], languageIndex);
}

std::string NetworkLinkText(NetworkLinkState state, const std::string& reason, int languageIndex) {
  // kLinks is indexed the same way by the link state, and the reason is appended only for Failed.
  std::string text = Pick(SerialPortsTexts::kLinks[static_cast<int>(state)], languageIndex);
  if (state == NetworkLinkState::Failed) text += reason;
  return text;
}

std::string MappingStateText(const PortMapping& mapping, const MappedDevice& located,
                             int languageIndex) {
  const std::string state = IsNetworkAddress(mapping.device)
                                ? NetworkMappingText(mapping.device, languageIndex)
                                : MappedDeviceText(located, languageIndex);
  if (mapping.source != MappingSource::Variable) return state;
  // %1 becomes the variable's name, "=" and the mapped device, for example the name followed by
  // "=/dev/ttyUSB0"; %2 becomes the state text built above.
  return Replace(Replace(Pick(SerialPortsTexts::kSetByVariable, languageIndex), "%1",
                         VariableNameOf(mapping.comNumber) + "=" + VisibleLineText(mapping.device)),
                 "%2", state);
}
