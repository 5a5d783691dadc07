/*
 * Implements StatusView by keeping, in public fields, whatever the engine or display last passed
 * in. Tests can then read the shown request, answer, error, values, lamps and settings afterwards.
 * Values start as "--------", so a test can tell a value never set from one that was decoded.
 * txHistory keeps every framed request in order, and endings logs each finished exchange.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "monitor/status_view.h"

// Keeps what the engine showed last, as the window's controls would.
class RecordingStatusView : public StatusView {
 public:
  RecordingStatusView() { values.fill("--------"); }

  void showTx(const std::string& framed, TxColour colour) override {
    tx = framed;
    txColour = colour;
    // tx keeps only the latest framed request; txHistory keeps one entry per call, so tests can
    // count sends.
    txHistory.push_back(framed);
  }
  void showRx(const std::string& answer, TxColour colour) override {
    rx = answer;
    rxColour = colour;
  }
  void showError(const std::string& text) override { error = text; }
  void setValue(StatusValue which, const std::string& text) override {
    // The enum is cast straight to an index, so StatusValue must count from 0 up to below
    // kStatusValueCount, as Lamp must below kLampCount.
    values[static_cast<int>(which)] = text;
  }
  void setLamp(Lamp which, LampState state) override { lamps[static_cast<int>(which)] = state; }
  void showFrequencyCommand(std::uint32_t frequency) override { frequencyShown = frequency; }
  void showScrollMax(std::uint32_t maximum) override { scrollMaxShown = maximum; }
  void showMonitoring(bool on) override { monitoring = on; }
  // 'S' for a status exchange that ended, 'C' for a command's, with the error line of the moment.
  void exchangeEnded(bool statusRequest) override {
    endings.push_back((statusRequest ? "S " : "C ") + error);
  }

  const std::string& value(StatusValue which) const { return values[static_cast<int>(which)]; }
  LampState lamp(Lamp which) const { return lamps[static_cast<int>(which)]; }

  std::string tx, rx, error;
  TxColour txColour = TxColour::Black;
  TxColour rxColour = TxColour::Black;
  std::vector<std::string> txHistory;
  std::array<std::string, kStatusValueCount> values;
  // The empty braces set every lamp to the LampState enumerator with value zero until setLamp is
  // called.
  std::array<LampState, kLampCount> lamps{};
  std::uint32_t frequencyShown = 0;
  std::uint32_t scrollMaxShown = 0;
  bool monitoring = false;
  std::vector<std::string> endings;
};
