/*
 * Ties a monitor's two panes and its timed log to its own port's receive events and to the
 * characters the traffic hook hands it, and tells the view after each change. Construction
 * registers the receive handler and puts the monitor in the program's list; destruction undoes
 * both.
 */
#include "comm/traffic_watch.h"

#include "comm/traffic_monitor_texts.h"
#include "core/program.h"

TrafficWatch::TrafficWatch(Program& program, SerialPort& port, TrafficWatchView& view, Clock clock)
    : program_(program), port_(port), view_(view), clock_(std::move(clock)) {
  port_.setReceiveHandler([this](const Bytes& bytes) { receive(bytes); });
  program_.TrafficMonitorList.add(this);
}

TrafficWatch::~TrafficWatch() {
  program_.TrafficMonitorList.remove(this);
  // The handler captures this, so it is cleared before the port is closed and the object goes
  // away.
  port_.setReceiveHandler({});
  port_.close();
}

bool TrafficWatch::startListening() {
  if (port_.open()) return true;
  program_.ShowMessageLine(Pick(TrafficMonitorTexts::kPortOccupied, program_.LanguageIndex));
  return false;
}

void TrafficWatch::stopListening() { port_.close(); }

void TrafficWatch::receive(const Bytes& bytes) {
  if (!started_) return;
  // One clock reading serves the whole batch, so all its characters share one time and join one
  // log piece.
  const std::int64_t now = clock_();
  for (std::uint8_t byte : bytes) {
    rx_.AppendTrafficChar(static_cast<char>(byte));
    log_.append(now, TrafficDirection::Received, static_cast<char>(byte));
  }
  view_.paneChanged(TrafficDirection::Received);
}

void TrafficWatch::appendTraffic(TrafficDirection direction, char character) {
  pane(direction).AppendTrafficChar(character);
  log_.append(clock_(), direction, character);
  view_.paneChanged(direction);
}

void TrafficWatch::clearPane(TrafficDirection direction) {
  // Pane and log are cleared together, so a Clear also removes that direction from the log.
  pane(direction).clear();
  log_.clear(direction);
  view_.paneChanged(direction);
}

TrafficPane& TrafficWatch::pane(TrafficDirection direction) {
  return direction == TrafficDirection::Received ? rx_ : tx_;
}

const TrafficPane& TrafficWatch::pane(TrafficDirection direction) const {
  return direction == TrafficDirection::Received ? rx_ : tx_;
}

int TrafficWatch::MonitorIndex() const { return program_.TrafficMonitorList.placeOf(this); }
