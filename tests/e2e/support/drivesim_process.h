#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A drivesim process for one test: started on a link in a fresh temporary directory, waited for
// until the link exists, and stopped (and its directory removed) when the object goes, also when
// the test fails half-way. It also dies with the test process, so no simulator outlives a run.
class DrivesimProcess {
 public:
  // `options` as on the command line, without --link and --log (the process sets both). With
  // "--tcp PORT" the drive is served as Modbus TCP on loopback instead of on a terminal, and is
  // waited for until it takes a connection.
  explicit DrivesimProcess(const std::vector<std::string>& options);
  ~DrivesimProcess();
  DrivesimProcess(const DrivesimProcess&) = delete;
  DrivesimProcess& operator=(const DrivesimProcess&) = delete;

  // False when drivesim refused the options or the link (port) did not appear within 5 s.
  bool started() const { return started_; }
  // Where the program finds the drive: the terminal's link, or with --tcp
  // "modbus-tcp://127.0.0.1:PORT".
  const std::string& link() const { return link_; }
  // Every request and answer, one line each: "date time RX|TX hex bytes".
  std::string logText() const;
  // Sends SIGTERM and waits for the exit (SIGKILL after 2 s); true when it ended by itself.
  bool stop();

 private:
  pid_t pid_ = -1;
  bool started_ = false;
  std::string directory_;
  std::string link_;
  std::string log_;
};

// The path of the drivesim executable of this build.
const char* DrivesimPath();
