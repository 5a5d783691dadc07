#pragma once

#include <csignal>
#include <string>
#include <vector>

#include "sim/drive_line.h"
#include "sim/server_io.h"

// Puts the drives of a DriveLine behind a Modbus TCP gateway on 127.0.0.1 (loopback only): each
// client's MBAP requests go to the drive as frames of its own line, and its answers go back to that
// client with the request's transaction number, when they fall due (a late drive answers late). An
// answer the drive spoils on its line is not passed on, as a gateway would not.
class ModbusTcpServer {
 public:
  explicit ModbusTcpServer(DriveLine& drive) : drive_(drive) {}
  ~ModbusTcpServer();
  ModbusTcpServer(const ModbusTcpServer&) = delete;
  ModbusTcpServer& operator=(const ModbusTcpServer&) = delete;

  // Listens on 127.0.0.1:port.
  bool listen(int port, std::string* error);
  bool openLog(const std::string& path, std::string* error) { return log_.open(path, error); }

  // Serves until `stop` becomes non-zero (set from a signal handler).
  void serve(const volatile std::sig_atomic_t& stop);

 private:
  struct Client {
    int fd = -1;
    Bytes received;
  };
  struct Due {
    std::int64_t atMs = 0;
    int fd = -1;
    Bytes bytes;
  };

  void accept();
  // False when the client has gone.
  bool readFrom(Client& client);

  DriveLine& drive_;
  int listener_ = -1;
  std::vector<Client> clients_;
  std::vector<Due> due_;
  TrafficLog log_;
};
