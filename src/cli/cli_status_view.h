#pragma once

#include <array>
#include <functional>
#include <string>

#include "monitor/status_view.h"

// The status monitor window's controls as text: the Tx, Rx and error lines and the value labels
// as they stand, for the command line to print. The lamps are read from the engine's display.
class CliStatusView : public StatusView {
 public:
  CliStatusView() { values_.fill("--------"); }

  void showTx(const std::string& framed, TxColour) override { tx_ = framed; }
  void showRx(const std::string& answer, TxColour) override { rx_ = answer; }
  void showError(const std::string& text) override { error_ = text; }
  void setValue(StatusValue which, const std::string& text) override {
    values_[static_cast<int>(which)] = text;
  }
  void setLamp(Lamp, LampState) override {}
  void showFrequencyCommand(std::uint32_t) override {}
  void showScrollMax(std::uint32_t) override {}
  void showMonitoring(bool on) override { monitoring_ = on; }
  void exchangeEnded(bool statusRequest) override {
    if (onExchangeEnded) onExchangeEnded(statusRequest);
  }

  std::function<void(bool statusRequest)> onExchangeEnded;

  const std::string& tx() const { return tx_; }
  const std::string& rx() const { return rx_; }
  const std::string& error() const { return error_; }
  const std::array<std::string, kStatusValueCount>& values() const { return values_; }
  bool monitoring() const { return monitoring_; }

 private:
  std::string tx_, rx_, error_;
  std::array<std::string, kStatusValueCount> values_;
  bool monitoring_ = false;
};
