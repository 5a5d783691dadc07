/*
 * Runs drivesim as a child process for one test and ends it again. The constructor makes a
 * temporary directory, builds the command line, forks and execs, then polls every 10 ms for up to
 * 5 s until the terminal link exists or, with --tcp, the loopback port accepts a connection. A
 * child that exits during that wait leaves started_ false. The destructor calls stop() and then
 * removes the directory.
 */
#include "e2e/support/drivesim_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

const char* DrivesimPath() { return DRIVESIM_PATH; }

namespace {

// Whether something takes connections on 127.0.0.1:port now.
bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A successful connect means something listens; the probe socket is closed right away, so
  // nothing stays connected.
  const bool accepted =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return accepted;
}

}  // namespace

DrivesimProcess::DrivesimProcess(const std::vector<std::string>& options) {
  char pattern[] = "/tmp/tavrel-drivesim-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return;
  directory_ = pattern;
  link_ = directory_ + "/com";
  log_ = directory_ + "/drivesim.log";
  const auto tcp = std::find(options.begin(), options.end(), "--tcp");
  // The value after --tcp is read with atoi: {"--tcp", "5020"} gives 5020, while a missing or
  // non-numeric value gives 0 and falls back to the terminal link.
  const int tcpPort =
      tcp != options.end() && tcp + 1 != options.end() ? std::atoi(tcp[1].c_str()) : 0;

  std::vector<std::string> args = {DrivesimPath(), "--log", log_};
  if (tcpPort == 0) {
    args.insert(args.end(), {"--link", link_});
  } else {
    // No --link is passed in this case, and link_ becomes the address clients connect to; --tcp
    // itself still reaches drivesim with the other options.
    link_ = "modbus-tcp://127.0.0.1:" + std::to_string(tcpPort);
  }
  args.insert(args.end(), options.begin(), options.end());
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // the test died: so does its simulator
    // PR_SET_PDEATHSIG only acts on a parent death after the call, so a parent that is already
    // gone makes the child quit here.
    if (::getppid() != parent) ::_exit(1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Keep the test's output clean; drivesim prints its terminal and a summary line.
    std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
    (void)quiet;
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    struct stat st {};
    // lstat tests the link itself, not where it points.
    if (tcpPort != 0 ? Accepts(tcpPort) : ::lstat(link_.c_str(), &st) == 0) {
      started_ = true;
      return;
    }
    int status = 0;
    // WNOHANG reaps a child that has already exited without blocking the wait for the link.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {  // refused its options
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

DrivesimProcess::~DrivesimProcess() {
  stop();
  if (!directory_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
}

bool DrivesimProcess::stop() {
  if (pid_ <= 0) return false;
  ::kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // Only a clean exit with status 0 counts; being ended by the signal gives false.
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return false;
}

std::string DrivesimProcess::logText() const {
  std::ifstream in(log_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
