/*
 * Test fakes for the environment file reader. FakeWindows opens monitor and manager fakes on
 * demand and holds them in unique_ptrs, so the addresses it hands out stay valid as the vectors
 * grow; it records the kinds in opening order. Each setter raises a gtest failure when handed a
 * value outside the window's range. The getters return plain fields that tests set directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/environment_window.h"

// Plain stand-ins for the windows the environment file stores and opens. Each setter checks that
// the reader hands it only what the window may take.

struct FakePlacement : ChildPlacement {
  // The defaults are a window never moved: normal, 380 by 470 at the origin, the values that the
  // example file holds for the monitor.
  int state = kNormal;
  int w = 380, h = 470, t = 0, l = 0;

  int windowState() const override { return state; }
  int width() const override { return w; }
  int height() const override { return h; }
  int top() const override { return t; }
  int left() const override { return l; }
  void setWindowState(int s) override {
    EXPECT_TRUE(s == kNormal || s == kMinimised || s == kMaximised) << s;
    state = s;
  }
  void setWidth(int v) override { w = v; }
  void setHeight(int v) override { h = v; }
  void setTop(int v) override { t = v; }
  void setLeft(int v) override { l = v; }
};

template <class Base>
struct FakeCommonSettings : Base {
  std::string comm = "K-Type,COM1,9600,7,N,2 ASCII";
  // Every text the reader hands over is appended, so a test sees how many setting lines were
  // applied and in what order; comm keeps only the last.
  std::vector<std::string> commTexts;  // what the reader handed over, in order
  std::int32_t address = 1;
  std::int32_t timeout = 5;
  bool locked = false;  // monitoring, or a load or write running

  std::string commSettingText() const override { return comm; }
  bool settingLocked() const override { return locked; }
  void applyCommSettingText(const std::string& text) override {
    commTexts.push_back(text);
    comm = text;
  }
  std::int32_t slaveAddress() const override { return address; }
  void setSlaveAddress(std::int32_t a) override {
    // Addresses 0 to 254 are accepted; a 255 in the file reaches this setter as 0.
    EXPECT_TRUE(a >= 0 && a <= 254) << a;
    address = a;
  }
  std::int32_t timeoutInterval() const override { return timeout; }
  void setTimeoutInterval(std::int32_t t) override {
    EXPECT_TRUE(t >= 1 && t <= 600) << t;
    timeout = t;
  }
};

struct FakeMonitorSettings : FakeCommonSettings<StatusMonitorSettings> {
  std::int32_t interval = 5;
  std::uint32_t command = 6000;
  std::uint32_t maximum = 6000;

  std::int32_t monitorInterval() const override { return interval; }
  void setMonitorInterval(std::int32_t ticks) override {
    // Accepts 5 to 90000; for values outside that range the reader leaves the window's interval
    // alone.
    EXPECT_TRUE(ticks >= 5 && ticks <= 90000) << ticks;
    interval = ticks;
  }
  std::uint32_t frequencyCommand() const override { return command; }
  std::uint32_t scrollMax() const override { return maximum; }
  void setFrequency(std::uint32_t c, std::uint32_t m) override {
    // A command above the maximum fails here, so the reader must raise the maximum first, as for
    // 07000,05000.
    EXPECT_TRUE(c <= m && m <= 40000) << c << "," << m;
    command = c;
    maximum = m;
  }
};

struct FakeManagerSettings : FakeCommonSettings<ParameterManagerSettings> {};

template <class Settings>
struct FakeChild {
  FakePlacement placement;
  Settings settings;
};
using FakeMonitor = FakeChild<FakeMonitorSettings>;
using FakeManager = FakeChild<FakeManagerSettings>;

// Opens fakes and remembers the order in which the kinds were opened.
struct FakeWindows : EnvironmentWindows {
  std::vector<std::unique_ptr<FakeMonitor>> monitors;
  std::vector<std::unique_ptr<FakeManager>> managers;
  std::string order;  // 'S' and 'P'

  OpenedChild<StatusMonitorSettings> openStatusMonitor() override {
    monitors.push_back(std::make_unique<FakeMonitor>());
    order += 'S';
    return {&monitors.back()->placement, &monitors.back()->settings};
  }
  OpenedChild<ParameterManagerSettings> openParameterManager() override {
    managers.push_back(std::make_unique<FakeManager>());
    order += 'P';
    return {&managers.back()->placement, &managers.back()->settings};
  }
};
