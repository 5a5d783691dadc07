#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "core/hex_text.h"

// A pseudo-terminal whose master end plays the drive: the program opens the slave end by its path.
class PtyPair {
 public:
  PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* name = ::ptsname(master_);
    if (name != nullptr) slavePath_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PtyPair() { closeMaster(); }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool isValid() const { return master_ >= 0 && !slavePath_.empty(); }
  const std::string& slavePath() const { return slavePath_; }
  int master() const { return master_; }

  // What the program has written so far.
  Bytes readAll() {
    Bytes bytes;
    std::uint8_t buffer[256];
    ssize_t n;
    while ((n = ::read(master_, buffer, sizeof buffer)) > 0)
      bytes.insert(bytes.end(), buffer, buffer + n);
    return bytes;
  }
  void write(const Bytes& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) < 0) bytes_lost_ = true;
  }
  // The far end disappears, as an unplugged adapter does.
  void closeMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  std::string slavePath_;
  bool bytes_lost_ = false;
};
