#include "sim/pty_server.h"

#include "sim/server_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>

namespace {

int BaudOf(speed_t speed) {
  static const std::pair<speed_t, int> speeds[] = {
      {B300, 300},     {B600, 600},       {B1200, 1200},     {B2400, 2400},
      {B4800, 4800},   {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
      {B57600, 57600}, {B115200, 115200}, {B230400, 230400},
  };
  for (const auto& [s, baud] : speeds)
    if (s == speed) return baud;
  return 0;
}

}  // namespace

PtyServer::~PtyServer() {
  if (!link_.empty()) {
    char target[512] = {};
    const ssize_t n = ::readlink(link_.c_str(), target, sizeof target - 1);
    if (n > 0 && terminalPath_ == std::string(target, static_cast<std::size_t>(n)))
      ::unlink(link_.c_str());
  }
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

bool PtyServer::open(const std::string& link, std::string* error) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    *error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  terminalPath_ = ::ptsname(master_);
  // Our own descriptor of the terminal: without it the terminal hangs up whenever the program
  // closes its port.
  slave_ = ::open(terminalPath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (slave_ < 0) {
    *error = "cannot open " + terminalPath_ + ": " + std::strerror(errno);
    return false;
  }
  // Raw until the program sets the line: no echo of our answers, no CR/LF translation.
  termios t{};
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);
  const DriveConfig& c = drive_.config();
  speed_t speed = B9600;
  for (speed_t s : {B1200, B2400, B4800, B9600, B19200, B38400})
    if (BaudOf(s) == c.baud) speed = s;
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  if (c.stopBits == 2) t.c_cflag |= CSTOPB;
  if (c.parity != 'N') t.c_cflag |= PARENB | (c.parity == 'O' ? PARODD : 0);
  ::tcsetattr(slave_, TCSANOW, &t);

  if (!link.empty()) {
    struct stat st {};
    if (::lstat(link.c_str(), &st) == 0) {
      if (!S_ISLNK(st.st_mode)) {
        *error = link + " exists and is not a link; not replacing it";
        return false;
      }
      ::unlink(link.c_str());
    }
    if (::symlink(terminalPath_.c_str(), link.c_str()) != 0) {
      *error = "cannot link " + link + ": " + std::strerror(errno);
      return false;
    }
    link_ = link;
  }
  return true;
}

LineSettings PtyServer::lineSettings() const {
  termios t{};
  if (::tcgetattr(slave_, &t) != 0) return {};
  const LineSettings line{BaudOf(::cfgetospeed(&t)), (t.c_cflag & CSTOPB) ? 2 : 1,
                          (t.c_cflag & PARODD) != 0};
  // Serial layers set the odd-parity flag for odd parity but rarely clear it for none or even,
  // and on a terminal nothing else shows the parity. Clearing it once read makes the next
  // opening show its own choice.
  if (t.c_cflag & PARODD) {
    t.c_cflag &= ~PARODD;
    ::tcsetattr(slave_, TCSANOW, &t);
  }
  return line;
}

void PtyServer::serve(const volatile std::sig_atomic_t& stop) {
  std::deque<Reply> due;  // ordered by time: answers are appended in the order they fall due
  while (stop == 0) {
    const std::int64_t now = NowMs();
    while (!due.empty() && due.front().atMs <= now) {
      log_.write("TX", due.front().bytes);
      WriteAll(master_, due.front().bytes);
      due.pop_front();
    }
    int waitMs = 100;  // also how soon a stop request is noticed
    if (!due.empty())
      waitMs = static_cast<int>(std::clamp<std::int64_t>(due.front().atMs - now, 0, 100));
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0 || !(p.revents & POLLIN)) continue;
    std::uint8_t buffer[256];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) continue;
    const Bytes bytes(buffer, buffer + n);
    log_.write("RX", bytes);
    const LineSettings line = lineSettings();
    std::int64_t at = NowMs();
    if (pacing_) at = pacing_->arrival(bytes.size(), at);
    std::vector<Reply> replies = drive_.receive(bytes, at, &line);
    if (pacing_) replies = pacing_->pace(replies);
    for (Reply& r : replies) {
      due.push_back(std::move(r));
      std::stable_sort(due.begin(), due.end(),
                       [](const Reply& a, const Reply& b) { return a.atMs < b.atMs; });
    }
  }
}
