/*
 * Opens a terminal device raw at a chosen speed, stop bits and parity, then writes bytes to it and
 * collects what comes back by polling against a deadline. Both public reads share one private
 * loop: readFor gathers until its span ends, and readUntilQuiet also ends once an answer has
 * started and then pauses for the quiet length. The descriptor is the only state; if opening fails
 * it stays negative, so writes do nothing and reads return empty.
 */
#include "e2e/support/raw_line.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Any rate not listed, 115200 for example, falls back to B9600 instead of failing.
speed_t SpeedOf(int baud) {
  switch (baud) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    default:
      return B9600;
  }
}

}  // namespace

RawLine::RawLine(const std::string& path, int baud, int stopBits, char parity) {
  // O_NONBLOCK keeps open from waiting on modem lines, and O_NOCTTY keeps the device from becoming
  // the test process's controlling terminal.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) return;
  termios t{};
  ::tcgetattr(fd_, &t);
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, SpeedOf(baud));
  ::cfsetospeed(&t, SpeedOf(baud));
  // As serial layers commonly do: stop bits both ways, the odd flag only set for odd parity.
  if (stopBits == 2)
    t.c_cflag |= CSTOPB;
  else
    t.c_cflag &= ~CSTOPB;
  // Any other letter leaves parity as cfmakeraw set it, which is off.
  if (parity == 'N') t.c_cflag &= ~PARENB;
  if (parity == 'E') t.c_cflag = (t.c_cflag & ~PARODD) | PARENB;
  if (parity == 'O') t.c_cflag |= PARENB | PARODD;
  ::tcsetattr(fd_, TCSANOW, &t);
}

RawLine::~RawLine() {
  if (fd_ >= 0) ::close(fd_);
}

void RawLine::write(const Bytes& bytes) {
  if (fd_ >= 0 && ::write(fd_, bytes.data(), bytes.size()) < 0) {
    // a test that reads nothing back reports the failure
  }
}

// The arguments swap places here because the private read takes the limit first.
Bytes RawLine::readUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  return read(limit, quiet);
}

Bytes RawLine::readFor(std::chrono::milliseconds span) { return read(span, std::nullopt); }

Bytes RawLine::read(std::chrono::milliseconds limit,
                    std::optional<std::chrono::milliseconds> quiet) {
  Bytes got;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (fd_ >= 0) {
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (wait.count() <= 0) break;
    // Once bytes have arrived, each wait is cut to the quiet length. With quiet 200 and limit
    // 2000, the first wait may run the full 2000 ms, but after the first bytes a 200 ms gap ends
    // the read.
    if (quiet && !got.empty()) wait = std::min(wait, *quiet);
    pollfd p{fd_, POLLIN, 0};
    // A poll error is handled like a timeout.
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) {
      if (quiet && !got.empty()) break;  // quiet after the answer: it is complete
      // Until something has arrived, or always in readFor, a timeout only loops back to work out
      // the time left, so the read ends at the deadline.
      continue;
    }
    std::uint8_t buffer[256];
    // On the non-blocking descriptor a read can return 0 or -1; nothing is added then and the loop
    // polls again.
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) got.insert(got.end(), buffer, buffer + n);
  }
  return got;
}

// Each byte becomes one char, unchanged.
std::string TextOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
