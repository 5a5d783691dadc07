#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "comm/serial_port.h"
#include "core/family.h"

// The plain message box of the port setters. Their messages only appear for texts that are not
// list entries (the auto-detection passes texts of its own); they are always in English.
using PlainMessageBox = std::function<void(const std::string& text)>;

// The setting text shown on every window's tool bar and stored in the environment file, such as
// K-Type,COM1,9600,7,N,2 ASCII.
std::string FormatCommSetting(const PortSettings& port, ModbusMode commMode, Family familyCode);

// "COM1" or "COM2"; anything else changes nothing and says so.
void SetPortNumber(PortSettings& port, std::string_view portText, const PlainMessageBox& message);

// Data bits, parity, stop bits and mode from a protocol entry without its "(n)" prefix. Each item
// is decided by which character occurs first in a fixed order of tests; an item that cannot be
// decided stays as it was and the message box says so.
void SetPortProtocol(PortSettings& port, ModbusMode& commMode, std::string_view protocolText,
                     const PlainMessageBox& message);

// Baud from a decimal text; a text that is not a number leaves the baud as it was.
void SetPortBaud(PortSettings& port, std::string_view baudText);

// The four choices of the communication format dialog, as list indexes.
struct CommSelection {
  int familyIndex = 0;
  int portIndex = 0;
  int baudIndex = 1;
  int protocolIndex = 0;
};

// The dialog's choices when the family is picked: the family's baud and protocol defaults, the
// port kept.
CommSelection SelectFamily(CommSelection selection, int familyIndex);

// The dialog's preselection from a setting text. The text is never split into fields: it is
// searched for family tags, protocol probes, baud entries and port names.
CommSelection PreselectCommSetting(std::string_view settingText);

// The chosen entries configure the port and set the window's mode and family.
void ApplyCommSelection(const CommSelection& selection, PortSettings& port, ModbusMode& commMode,
                        Family& familyCode, const PlainMessageBox& message);

// A setting text applied without showing the dialog, as the environment file does it.
void ApplyCommSettingText(std::string_view settingText, PortSettings& port, ModbusMode& commMode,
                          Family& familyCode, const PlainMessageBox& message);
