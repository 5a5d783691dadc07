#pragma once

#include <cstdint>
#include <string>

// What the environment file asks of the windows it stores and opens. A window kind gives what
// goes into its section and takes what a section's lines set; the main window adds the frame
// around each child (its state and place). The windows implement these with widgets, tests with
// plain fakes.

// The frame around a child window: its state and its outer size and place in the frame's client
// area, in pixels.
class ChildPlacement {
 public:
  static constexpr int kNormal = 0;
  static constexpr int kMinimised = 1;
  static constexpr int kMaximised = 2;

  virtual ~ChildPlacement() = default;

  virtual int windowState() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual int top() const = 0;
  virtual int left() const = 0;

  // kNormal, kMinimised or kMaximised.
  virtual void setWindowState(int state) = 0;
  // The window keeps at least its minimum size and the start of its title bar inside the area.
  virtual void setWidth(int width) = 0;
  virtual void setHeight(int height) = 0;
  virtual void setTop(int top) = 0;
  virtual void setLeft(int left) = 0;
};

// The settings both kinds of working window store.
class ChildSettings {
 public:
  virtual ~ChildSettings() = default;

  // The window's setting text exactly as its ToolButton_ComSet shows it.
  virtual std::string commSettingText() const = 0;
  // Applies a setting text without the dialog (an unknown family or port is left as the setting
  // rules decide), shows the text rebuilt from the port on ToolButton_ComSet and applies the
  // family layout.
  virtual void applyCommSettingText(const std::string& text) = 0;

  virtual std::int32_t slaveAddress() const = 0;
  // Already within 0..254; the window shows it where it shows the address.
  virtual void setSlaveAddress(std::int32_t address) = 0;

  // Ticks of 100 ms; already within 1..600.
  virtual std::int32_t timeoutInterval() const = 0;
  virtual void setTimeoutInterval(std::int32_t ticks) = 0;

  // True while the window talks with its setting (monitoring, a load or a write): it then takes
  // no setting from another window.
  virtual bool settingLocked() const { return false; }
};

// A status monitor's settings.
class StatusMonitorSettings : public ChildSettings {
 public:
  // Ticks of 100 ms; already within 5..90000. The window applies its family layout (the caption
  // shows the interval).
  virtual std::int32_t monitorInterval() const = 0;
  virtual void setMonitorInterval(std::int32_t ticks) = 0;

  // Hundredths of a hertz.
  virtual std::uint32_t frequencyCommand() const = 0;
  virtual std::uint32_t scrollMax() const = 0;
  // Both within 0..40000 and command <= maximum: the scroll bar, its label and the frequency box
  // show them, and nothing is left to send for the change.
  virtual void setFrequency(std::uint32_t command, std::uint32_t maximum) = 0;
};

// A parameter manager's settings: the common ones. Its address is shown on ToolButton_SlaveAdr
// and its setting text is followed by the full family layout.
class ParameterManagerSettings : public ChildSettings {};

// A window opened for a section: its frame and its settings. Null when the window could not be
// opened; the section's lines then change nothing.
template <class Settings>
struct OpenedChild {
  ChildPlacement* placement = nullptr;
  Settings* settings = nullptr;
};

// Opens windows for the sections of a file, each exactly as its menu entry does.
class EnvironmentWindows {
 public:
  virtual ~EnvironmentWindows() = default;
  virtual OpenedChild<StatusMonitorSettings> openStatusMonitor() = 0;
  virtual OpenedChild<ParameterManagerSettings> openParameterManager() = 0;
};
