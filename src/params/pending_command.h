#pragma once

#include <string>

// A request that goes out between the steps of an operation (a direct write, an arbitrary
// command, the reset after an X/Q error answer), and the memo line it writes first.
struct PendingCommand {
  std::string request;
  std::string description;

  bool empty() const { return request.empty(); }
};
