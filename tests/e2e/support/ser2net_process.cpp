/*
 * Runs ser2net as a child process that is configured entirely by -Y lines on its command line,
 * with three loopback accepters in front of the same device, and tracks it by pid. The constructor
 * picks the ports and builds the arguments once in args_, so launch can start the process again on
 * the same ports after a kill. launch forks and execs the child, then polls the kernel's TCP table
 * until all three ports listen or 5 s pass, and records the outcome in started_. stop, which the
 * destructor calls, sends SIGTERM, sends SIGKILL after 2 s, and reaps the child.
 */
#include "e2e/support/ser2net_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Listening on the loopback port, as the system's table of TCP sockets tells: asked without a
// connection, which would have ser2net open its device and hold it a moment.
bool Listening(int port) {
  std::ifstream table("/proc/net/tcp");
  char local[16];
  std::snprintf(local, sizeof local, "0100007F:%04X", port);
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string slot, address, remote, state;
    fields >> slot >> address >> remote >> state;
    if (address == local && state == "0A") return true;
  }
  return false;
}

}  // namespace

std::string Ser2netProcess::Path() {
  for (const char* path : {"/usr/sbin/ser2net", "/usr/bin/ser2net", "/usr/local/sbin/ser2net"}) {
    if (std::filesystem::exists(path)) return path;
  }
  // An empty path makes the constructor return early, so started_ stays false and pid_ stays -1.
  return "";
}

// Binding to port 0 lets the kernel choose the port, which getsockname then reads back. The result
// is 0 if either call fails.
int Ser2netProcess::FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof(address);
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

Ser2netProcess::Ser2netProcess(const std::string& device) {
  const std::string path = Path();
  if (path.empty()) return;
  rawPort_ = FreePort();
  rfc2217Port_ = FreePort();
  telnetPort_ = FreePort();
  // ser2net names the terminal it opens; a link is followed to it.
  const std::string terminal = std::filesystem::canonical(device).string();
  // All three connections share this connector: the same terminal, opened at 9600 baud, no parity,
  // 8 data bits and 1 stop bit.
  const std::string connector = "  connector: serialdev," + terminal + ",9600n81,local";
  args_ = {path,
           "-d",
           "-u",
           "-Y",
           "connection: &raw",
           "-Y",
           "  accepter: tcp,127.0.0.1," + std::to_string(rawPort_),
           "-Y",
           connector,
           "-Y",
           "connection: &telnet",
           "-Y",
           "  accepter: telnet(rfc2217),tcp,127.0.0.1," + std::to_string(rfc2217Port_),
           "-Y",
           connector,
           "-Y",
           "connection: &plain",
           "-Y",
           "  accepter: telnet,tcp,127.0.0.1," + std::to_string(telnetPort_),
           "-Y",
           connector};
  launch();
}

void Ser2netProcess::launch() {
  started_ = false;
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  // Child branch.
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent-death signal only takes effect from the prctl call onward, so a parent that has
    // already exited is caught here by the changed parent pid.
    if (::getppid() != parent) ::_exit(1);
    std::vector<char*> argv;
    // execv needs a nullptr-terminated array of char*. These point into the child's own copy of
    // args_, which lives until exec.
    for (auto& a : args_) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Its debug output and the harmless complaint about mdns stay out of the test's output.
    std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
    quiet = std::freopen("/dev/null", "w", stderr);
    (void)quiet;
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // If fork failed, started_ stays false.
  if (pid_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Listening(rawPort_) && Listening(rfc2217Port_) && Listening(telnetPort_)) {
      started_ = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool Ser2netProcess::restartAfterKill() {
  // pid_ is -1 after stop, after a failed fork, or if no launch happened.
  if (pid_ <= 0) return false;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  launch();
  return started_;
}

Ser2netProcess::~Ser2netProcess() { stop(); }

void Ser2netProcess::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::string Ser2netProcess::socketAddress() const {
  return "socket://127.0.0.1:" + std::to_string(rawPort_);
}

std::string Ser2netProcess::rfc2217Address() const {
  return "rfc2217://127.0.0.1:" + std::to_string(rfc2217Port_);
}

// The plain Telnet port addressed with the rfc2217 scheme, so the client asks for COM port control
// and the server refuses it.
std::string Ser2netProcess::lineKeepingAddress() const {
  return "rfc2217://127.0.0.1:" + std::to_string(telnetPort_);
}
