#pragma once

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "sim/drive_line.h"
#include "sim/server_io.h"
#include "sim/wire_pacing.h"

// Puts the drives of a DriveLine on a pseudo-terminal: the program opens the terminal's other end
// (through a link with a stable name) as its serial port. The server keeps that end open itself, so
// the terminal survives the program opening and closing its port for every exchange, and reads the
// line settings the program has set from it.
class PtyServer {
 public:
  explicit PtyServer(DriveLine& drive) : drive_(drive) {}
  ~PtyServer();
  PtyServer(const PtyServer&) = delete;
  PtyServer& operator=(const PtyServer&) = delete;

  // Creates the terminal and the link (an old link of a previous run is replaced; anything else
  // at the path is left alone and reported).
  bool open(const std::string& link, std::string* error);
  // Every request and answer in hex with a time stamp; empty path: no log.
  bool openLog(const std::string& path, std::string* error) { return log_.open(path, error); }
  const std::string& terminalPath() const { return terminalPath_; }
  // Requests arrive and answers go out at the wire speed of the drive's baud rate, each answer
  // a turnaround after its request (see WirePacing).
  void paceAtWireSpeed(int turnaroundMs) { pacing_.emplace(drive_.config().baud, turnaroundMs); }

  // Serves until `stop` becomes non-zero (set from a signal handler).
  void serve(const volatile std::sig_atomic_t& stop);

 private:
  LineSettings lineSettings() const;

  DriveLine& drive_;
  int master_ = -1;
  int slave_ = -1;
  std::string terminalPath_;
  std::string link_;
  TrafficLog log_;
  std::optional<WirePacing> pacing_;
};
