/*
 * Converts between the communication setting text and the port settings, window mode and family.
 * PreselectCommSetting reads a text into dialog list indexes by searching it for substrings, and
 * ApplyCommSelection turns those indexes into list entries and feeds them to the port setters.
 * ApplyCommSettingText chains the two, so a stored text and a dialog choice go through the same
 * setters.
 */
#include "comm/comm_setting.h"

#include "comm/families.h"
#include "core/hex_text.h"

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// A null message box silences the setters' warnings.
void Say(const PlainMessageBox& message, const char* text) {
  if (message) message(text);
}

// The tags are searched in this order, so a text with several tags reads as the first found.
Family FamilyOfSetting(std::string_view text) {
  if (Contains(text, "G-Type")) return Family::G;
  if (Contains(text, "X-Type") || Contains(text, "Q-Type")) {
    return Contains(text, "X-Type") ? Family::X : Family::Q;
  }
  // The search is case-sensitive, so lower-case x-Type is its own family and never matches X-Type.
  if (Contains(text, "W-Type") || Contains(text, "x-Type")) {
    return Contains(text, "W-Type") ? Family::W : Family::x;
  }
  if (Contains(text, "J-Type")) return Family::J;
  return Family::K;
}

// An entry that is not in the list gives index 0, the first entry.
int IndexOf(std::span<const std::string_view> list, std::string_view entry) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == entry) return static_cast<int>(i);
  }
  return 0;
}

std::string_view EntryAt(std::span<const std::string_view> list, int index) {
  // An index outside the list falls back to the first entry.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return list.front();
  return list[static_cast<std::size_t>(index)];
}

const char kParityLetters[] = {'N', 'O', 'E'};

}  // namespace

std::string FormatCommSetting(const PortSettings& port, ModbusMode commMode, Family familyCode) {
  auto decimal = [](int value) { return NumberToText(static_cast<std::uint32_t>(value), 10, 0); };
  // Family K, COM1, 9600 baud, 7 data bits, no parity, 2 stop bits and ASCII give
  // K-Type,COM1,9600,7,N,2 ASCII.
  std::string text(1, LetterOf(familyCode));
  text += "-Type,COM" + decimal(port.ComNumber) + "," + decimal(port.Baud) + "," +
          decimal(port.DataBits) + ",";
  text += kParityLetters[static_cast<int>(port.Parity)];
  text += "," + decimal(port.StopBits) + (commMode == ModbusMode::Rtu ? " RTU" : " ASCII");
  return text;
}

void SetPortNumber(PortSettings& port, std::string_view portText, const PlainMessageBox& message) {
  if (portText == "COM1") {
    port.ComNumber = 1;
  } else if (portText == "COM2") {
    port.ComNumber = 2;
  } else {
    Say(message, "Items of ComboBox_COM might had changed!");
  }
}

void SetPortProtocol(PortSettings& port, ModbusMode& commMode, std::string_view protocolText,
                     const PlainMessageBox& message) {
  const std::string_view t = protocolText;
  // Each item is tested over the whole text in a fixed order, so "8,E,1 R" gives 8 data bits, even
  // parity, 1 stop bit and RTU.
  if (Contains(t, '7')) {
    port.DataBits = 7;
  } else if (Contains(t, '8')) {
    port.DataBits = 8;
  } else {
    Say(message, "Inaccurate Protocol Byte Size!");
  }

  if (Contains(t, 'N')) {
    port.Parity = ParityKind::None;
  } else if (Contains(t, 'E')) {
    port.Parity = ParityKind::Even;
  } else if (Contains(t, 'O')) {
    port.Parity = ParityKind::Odd;
  } else {
    Say(message, "Inaccurate Parity Check!");
  }

  if (Contains(t, '2')) {
    port.StopBits = 2;
  } else if (Contains(t, '1')) {
    port.StopBits = 1;
  } else {
    Say(message, "Inaccurate Stop Bit!");
  }

  if (Contains(t, 'R')) {
    commMode = ModbusMode::Rtu;
  } else if (Contains(t, 'A')) {
    commMode = ModbusMode::Ascii;
  } else {
    Say(message, "Inaccurate Mode (RTU/ASCII)!");
  }
}

void SetPortBaud(PortSettings& port, std::string_view baudText) {
  const std::optional<std::int32_t> baud = TextToNumber(baudText, 10);
  // Zero, negative or unparsable texts leave the baud unchanged.
  if (!baudText.empty() && baud && *baud > 0) port.Baud = *baud;
}

CommSelection SelectFamily(CommSelection selection, int familyIndex) {
  const auto families = DriveFamilies();
  if (familyIndex < 0 || static_cast<std::size_t>(familyIndex) >= families.size()) familyIndex = 0;
  const DriveFamily& family = families[static_cast<std::size_t>(familyIndex)];
  selection.familyIndex = familyIndex;
  // The family's default baud is found by its position in baudList, or 0 if it is absent.
  selection.baudIndex = IndexOf(family.baudList, family.defaultBaud);
  selection.protocolIndex = 0;
  return selection;
}

CommSelection PreselectCommSetting(std::string_view settingText) {
  CommSelection selection = SelectFamily({}, FamilyIndexOf(FamilyOfSetting(settingText)));
  const DriveFamily& family = DriveFamilies()[static_cast<std::size_t>(selection.familyIndex)];

  // Each protocol entry is probed by its seven characters after the "(n)" prefix, such as 7,E,1 A.
  for (std::size_t i = 0; i < family.protocolList.size(); ++i) {
    if (Contains(settingText, family.protocolList[i].substr(3, 7))) {
      selection.protocolIndex = static_cast<int>(i);
      break;
    }
  }
  // The first baud entry that the text contains wins; with none, the family default set by
  // SelectFamily stays.
  for (std::size_t i = 0; i < family.baudList.size(); ++i) {
    if (Contains(settingText, family.baudList[i])) {
      selection.baudIndex = static_cast<int>(i);
      break;
    }
  }
  // The port is reset to the first name rather than kept, and the first port name the text
  // contains wins.
  selection.portIndex = 0;
  const auto ports = PortNames();
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (Contains(settingText, ports[i])) {
      selection.portIndex = static_cast<int>(i);
      break;
    }
  }
  return selection;
}

void ApplyCommSelection(const CommSelection& selection, PortSettings& port, ModbusMode& commMode,
                        Family& familyCode, const PlainMessageBox& message) {
  const auto families = DriveFamilies();
  const std::size_t familyIndex =
      selection.familyIndex >= 0 &&
              static_cast<std::size_t>(selection.familyIndex) < families.size()
          ? static_cast<std::size_t>(selection.familyIndex)
          : 0;
  const DriveFamily& family = families[familyIndex];
  SetPortNumber(port, EntryAt(PortNames(), selection.portIndex), message);
  // substr(3) drops the "(n)" prefix before SetPortProtocol reads the characters.
  SetPortProtocol(port, commMode, EntryAt(family.protocolList, selection.protocolIndex).substr(3),
                  message);
  SetPortBaud(port, EntryAt(family.baudList, selection.baudIndex));
  familyCode = family.family;
}

void ApplyCommSettingText(std::string_view settingText, PortSettings& port, ModbusMode& commMode,
                          Family& familyCode, const PlainMessageBox& message) {
  // Only list entries that the text matched reach the port, so a baud that is not in the family's
  // list leaves the family default.
  ApplyCommSelection(PreselectCommSetting(settingText), port, commMode, familyCode, message);
}
