#pragma once

// Files that are no regular files, made in a test's temporary folder, and a guard that keeps a
// read which wrongly waits on a FIFO from hanging the suite.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

inline bool RunningAsRoot() { return ::geteuid() == 0; }

inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0666) == 0; }

// A socket's node stays when the socket is closed.
inline bool MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, path.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// A character device with the numbers of /dev/null: only root may make one.
inline bool MakeDevice(const std::string& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
}

// The kind of what is at the path itself (a link is not followed); 0 when nothing is there.
inline unsigned TypeAt(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

// Keeps a read that wrongly waits on a FIFO (opened without O_NONBLOCK, it waits for a writer)
// from hanging the suite: from a thread of its own, once `seconds` have passed, it opens each of
// `fifos` for writing and closes it again, which ends the wait with an empty file, until it is
// destroyed. released() tells whether it had to.
class FifoWaitGuard {
 public:
  explicit FifoWaitGuard(std::vector<std::string> fifos, int seconds = 5)
      : thread_([this, fifos = std::move(fifos), seconds] {
          const auto due = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
          while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (std::chrono::steady_clock::now() < due) continue;
            for (const std::string& fifo : fifos) {
              const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd < 0) continue;
              released_ = true;
              ::close(fd);
            }
          }
        }) {}
  ~FifoWaitGuard() {
    done_ = true;
    thread_.join();
  }
  FifoWaitGuard(const FifoWaitGuard&) = delete;
  FifoWaitGuard& operator=(const FifoWaitGuard&) = delete;

  bool released() const { return released_; }

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> released_{false};
  std::thread thread_;
};

// Runs `read` under a FifoWaitGuard; false when the read waited and had to be released.
template <typename Read>
bool FinishesWithoutWaiting(Read read, const std::vector<std::string>& fifos, int seconds = 5) {
  FifoWaitGuard guard(fifos, seconds);
  read();
  return !guard.released();
}
