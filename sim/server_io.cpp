/*
 * Provides the clock, the writer and the traffic log that both servers use. NowMs reads a steady
 * clock, so the times handed to the drive never jump with the wall clock. WriteAll pushes bytes
 * through a non-blocking descriptor, waiting in short rounds when the descriptor is full.
 * TrafficLog appends one stamped hex line per call and flushes it at once.
 */
#include "sim/server_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool WriteAll(int fd, const Bytes& bytes) {
  std::size_t done = 0;
  int patience = 20;  // nobody reading for 2 s: the answer is dropped, as on an unplugged line
  while (done < bytes.size() && patience > 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A full descriptor costs one poll of up to 100 ms. The poll's result is not checked: the loop
    // just tries to write again. Twenty such waits make the 2 s bound.
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
      --patience;
      continue;
    }
    // A zero-byte write or any error other than EINTR or EAGAIN counts as the other end having
    // gone.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  // Also false when patience ran out with bytes still unwritten.
  return done == bytes.size();
}

TrafficLog::~TrafficLog() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TrafficLog::open(const std::string& path, std::string* error) {
  if (path.empty()) return true;
  file_ = std::fopen(path.c_str(), "a");
  if (file_ == nullptr) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void TrafficLog::write(const char* direction, const Bytes& bytes) {
  if (file_ == nullptr || bytes.empty()) return;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The milliseconds come from the same system-clock reading as the seconds, so the stamp is
  // consistent, e.g. "12:00:01.250".
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::fprintf(file_, "%s.%03d %s", stamp, ms, direction);
  for (std::uint8_t b : bytes) std::fprintf(file_, " %02X", b);
  std::fprintf(file_, "\n");
  // Flushing each line means the log is complete up to the last exchange even if the process is
  // killed.
  std::fflush(file_);
}
