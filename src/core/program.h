#pragma once

#include <string>

#include "core/traffic.h"

// Which window something belongs to, without naming its class: the core compares handles and
// never calls through them.
using WindowHandle = const void*;

// Where run-time messages (time-outs, busy ports, overlong answers) go: the message window in the
// program, a recorder in tests.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void showMessageLine(const std::string& text) = 0;
};

// Only one request may be outstanding in the whole program, whichever windows and ports are
// involved. The engine that opens its port for an exchange holds the flag until that exchange
// ends; no other engine can clear it, so a Stop in one window never frees another's exchange.
class ExchangeBusyFlag {
 public:
  bool isSet() const { return holder_ != nullptr; }
  bool isHeldBy(const void* holder) const { return holder != nullptr && holder_ == holder; }

  // False when another holder has the flag.
  bool acquire(const void* holder);
  // Only the holder releases; a release by anyone else changes nothing.
  void release(const void* holder);

  // An engine that found the flag held by another notes that it waits. An engine that has just
  // ended its own exchange lets a waiting one go first, so that no window can keep the line to
  // itself by starting its next exchange in the tick that ended the last one.
  void noteWaiting(const void* who) {
    if (holder_ != nullptr && holder_ != who) othersWaiting_ = true;
  }
  bool othersWaiting() const { return othersWaiting_; }

 private:
  const void* holder_ = nullptr;
  bool othersWaiting_ = false;
};

// The state that the whole program shares. The main window owns one and hands it by reference to
// every window and engine; a test makes its own.
class Program {
 public:
  int LanguageIndex = 0;  // 0 English, 1 Traditional Chinese; chosen once at start
  ExchangeBusyFlag ExchangeBusy;
  int GItemIndex = 3;  // the first family G status request of the program asks for item 0
  int StatusMonitorCount = 0;
  TrafficList TrafficMonitorList;
  WindowHandle LastStatusMonitor = nullptr;  // the status monitor opened last, while it is open
  WindowHandle LastParameterManager = nullptr;

  // Adds a line to the message window; without a sink the line is dropped.
  void ShowMessageLine(const std::string& text) const;
  void setMessageSink(MessageSink* sink) { messageSink_ = sink; }

 private:
  MessageSink* messageSink_ = nullptr;
};
