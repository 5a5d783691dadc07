#pragma once

#include <algorithm>
#include <vector>

#include "monitor/status_view.h"

// Hands everything the status monitor engine shows to several views in turn: its window first,
// then whatever follows the window (a trend). The engine sees one view and works as it does with
// one. Views are added and removed between the engine's calls, never from inside one.
class StatusViewFanOut : public StatusView {
 public:
  void add(StatusView& view) {
    if (std::find(views_.begin(), views_.end(), &view) == views_.end()) views_.push_back(&view);
  }
  void remove(StatusView& view) { std::erase(views_, &view); }

  void showTx(const std::string& framed, TxColour colour) override {
    for (StatusView* v : views_) v->showTx(framed, colour);
  }
  void showRx(const std::string& answer, TxColour colour) override {
    for (StatusView* v : views_) v->showRx(answer, colour);
  }
  void showError(const std::string& text) override {
    for (StatusView* v : views_) v->showError(text);
  }
  void setValue(StatusValue which, const std::string& text) override {
    for (StatusView* v : views_) v->setValue(which, text);
  }
  void setLamp(Lamp which, LampState state) override {
    for (StatusView* v : views_) v->setLamp(which, state);
  }
  void showFrequencyCommand(std::uint32_t frequency) override {
    for (StatusView* v : views_) v->showFrequencyCommand(frequency);
  }
  void showScrollMax(std::uint32_t maximum) override {
    for (StatusView* v : views_) v->showScrollMax(maximum);
  }
  void showMonitoring(bool on) override {
    for (StatusView* v : views_) v->showMonitoring(on);
  }
  void exchangeEnded(bool statusRequest) override {
    for (StatusView* v : views_) v->exchangeEnded(statusRequest);
  }

 private:
  std::vector<StatusView*> views_;
};
