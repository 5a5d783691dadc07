/*
 * Keeps the open traffic monitors in a list whose 1-based positions are their places, and hands
 * the characters sent over a port to the monitors watching it.
 */
#include "core/traffic.h"

#include <algorithm>

int TrafficList::add(TrafficMonitor* monitor) {
  // A null monitor is refused just like a full list, and 0 is never a valid place.
  if (isFull() || monitor == nullptr) return 0;
  monitors_.push_back(monitor);
  return count();
}

void TrafficList::remove(const TrafficMonitor* monitor) { std::erase(monitors_, monitor); }

int TrafficList::placeOf(const TrafficMonitor* monitor) const {
  auto it = std::find(monitors_.begin(), monitors_.end(), monitor);
  return it == monitors_.end() ? 0 : static_cast<int>(it - monitors_.begin()) + 1;
}

TrafficMonitor* TrafficList::at(int place) const {
  if (place < 1 || place > count()) return nullptr;
  return monitors_[static_cast<size_t>(place - 1)];
}

void LogTraffic(const TrafficList& monitors, TrafficDirection direction, int comNumber,
                std::string_view text) {
  for (int place = 1; place <= monitors.count(); ++place) {
    TrafficMonitor* monitor = monitors.at(place);
    // Monitors on other ports, stopped ones and those with their own port open get nothing.
    if (monitor->comNumber() != comNumber || !monitor->isStarted() || monitor->isOwnPortOpen()) {
      continue;
    }
    for (char c : text) monitor->appendTraffic(direction, c);
  }
}
