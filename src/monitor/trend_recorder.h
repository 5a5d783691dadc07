#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "monitor/status_view.h"
#include "monitor/trend_store.h"

class StatusMonitor;

// Follows a status monitor's engine beside its window and keeps a trend of what the window shows:
// at the end of every status exchange it appends the value labels, the lamps and the error line
// as they stand, with the time, to the store. Commands' exchanges leave no sample.
class TrendRecorder : public StatusView {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds since 1970
  TrendRecorder(const StatusMonitor& monitor, TrendStore& store, Clock clock = NowMilliseconds);

  // The clock of the samples' times (a virtual one for pictures and tests).
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // Called after each sample, for the window to redraw.
  std::function<void()> onSample;
  // Called with each sample's record, its family and time, for the window's record to a file.
  std::function<void(Family, std::int64_t, const StatusRecord&)> onRecord;

  void showTx(const std::string&, TxColour) override {}
  void showRx(const std::string&, TxColour) override {}
  void showError(const std::string& text) override { error_ = text; }
  void setValue(StatusValue which, const std::string& text) override;
  void setLamp(Lamp, LampState) override {}
  void showFrequencyCommand(std::uint32_t) override {}
  void showScrollMax(std::uint32_t) override {}
  void showMonitoring(bool) override {}
  void exchangeEnded(bool statusRequest) override;

 private:
  const StatusMonitor& monitor_;
  TrendStore& store_;
  Clock clock_;
  std::array<std::string, kStatusValueCount> values_;
  std::string error_;
  StatusRecord record_;
};
