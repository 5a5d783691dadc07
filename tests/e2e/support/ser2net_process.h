#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A ser2net process for one test: a serial device server on loopback in front of a device (a
// drivesim terminal), with a raw TCP port, a Telnet port with COM port control and a plain Telnet
// port, which refuses COM port control and keeps its own line. Stopped when the object goes, and
// also when the test process dies.
class Ser2netProcess {
 public:
  // Where ser2net is; empty when it is not installed.
  static std::string Path();
  // A TCP port on 127.0.0.1 that nothing listens on right now.
  static int FreePort();

  explicit Ser2netProcess(const std::string& device);
  ~Ser2netProcess();
  Ser2netProcess(const Ser2netProcess&) = delete;
  Ser2netProcess& operator=(const Ser2netProcess&) = delete;

  // False when ser2net did not start or its ports did not open within 5 s.
  bool started() const { return started_; }
  int rawPort() const { return rawPort_; }
  int rfc2217Port() const { return rfc2217Port_; }
  std::string socketAddress() const;   // socket://127.0.0.1:PORT
  std::string rfc2217Address() const;  // rfc2217://127.0.0.1:PORT
  // rfc2217://127.0.0.1:PORT of the plain Telnet port: a server that refuses COM port control.
  std::string lineKeepingAddress() const;
  void stop();
  // Killed with SIGKILL (its connections drop without a word) and started again on the same
  // ports; false when it did not come back within 5 s.
  bool restartAfterKill();

 private:
  void launch();

  std::vector<std::string> args_;
  pid_t pid_ = -1;
  bool started_ = false;
  int rawPort_ = 0;
  int rfc2217Port_ = 0;
  int telnetPort_ = 0;
};
