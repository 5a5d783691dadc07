/*
 * Runs a single-threaded poll loop that accepts loopback clients, buffers their bytes and cuts
 * complete MBAP requests out of them. Each request is handed to the DriveLine as a frame of its
 * own line. The replies are joined, unwrapped from the line frame and queued in due_ with the time
 * of the last piece. On each turn of the loop, serve first writes every queued answer whose time
 * has come, then polls until the next due time or 100 ms. A client that has gone is closed, and
 * its pending answers are discarded.
 */
#include "sim/tcp_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "sim/mbap_gateway.h"

ModbusTcpServer::~ModbusTcpServer() {
  for (const Client& client : clients_) ::close(client.fd);
  if (listener_ >= 0) ::close(listener_);
}

bool ModbusTcpServer::listen(int port, std::string* error) {
  // The listener is non-blocking, so an accept that finds nothing returns at once instead of
  // stalling the loop.
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  // Binding to INADDR_LOOPBACK keeps the port unreachable from other hosts.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (listener_ < 0 ||
      ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 4) != 0) {
    *error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void ModbusTcpServer::accept() {
  // A failed accept is simply ignored. The next poll will report the listener again if a
  // connection is still waiting.
  const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  const int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  clients_.push_back({fd, {}});
}

bool ModbusTcpServer::readFrom(Client& client) {
  std::uint8_t buffer[512];
  const ssize_t n = ::read(client.fd, buffer, sizeof buffer);
  // A read of 0 means the peer closed the connection. EAGAIN and EINTR only mean there was nothing
  // to read this time.
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return false;
  if (n < 0) return true;
  const Bytes bytes(buffer, buffer + n);
  log_.write("RX", bytes);
  client.received.insert(client.received.end(), bytes.begin(), bytes.end());
  const bool rtu = drive_.config().rtu;
  // Looping lets one read carry several pipelined requests. A partial request stays in
  // client.received until more bytes arrive.
  while (std::optional<MbapRequest> request = TakeMbapRequest(client.received)) {
    // The drive's answer comes in one piece or, split on purpose, in several: the gateway
    // passes it on whole once the last piece has come.
    const std::vector<Reply> replies = drive_.receive(LineFrameOf(request->message, rtu), NowMs());
    // Without replies the drive stayed silent, and nothing is queued for this request.
    if (replies.empty()) continue;
    Bytes line;
    for (const Reply& reply : replies)
      line.insert(line.end(), reply.bytes.begin(), reply.bytes.end());
    // The pieces are joined before unwrapping because the line frame can only be checked whole.
    const std::optional<Bytes> message = MessageOfLineFrame(line, rtu);
    if (!message) continue;
    // The answer falls due when its last piece would have arrived, so a slow drive answers late
    // here too.
    due_.push_back({replies.back().atMs, client.fd, MbapFrameOf(request->transaction, *message)});
  }
  return true;
}

void ModbusTcpServer::serve(const volatile std::sig_atomic_t& stop) {
  while (stop == 0) {
    const std::int64_t now = NowMs();
    // A stable sort keeps answers with equal due times in the order they were queued, so one
    // client's answers are not reordered.
    std::stable_sort(due_.begin(), due_.end(),
                     [](const Due& a, const Due& b) { return a.atMs < b.atMs; });
    while (!due_.empty() && due_.front().atMs <= now) {
      log_.write("TX", due_.front().bytes);
      WriteAll(due_.front().fd, due_.front().bytes);
      due_.erase(due_.begin());
    }
    int waitMs = 100;  // also how soon a stop request is noticed
    if (!due_.empty())
      waitMs = static_cast<int>(std::clamp<std::int64_t>(due_.front().atMs - now, 0, 100));

    std::vector<pollfd> watched{{listener_, POLLIN, 0}};
    for (const Client& client : clients_) watched.push_back({client.fd, POLLIN, 0});
    // Both a timeout and a poll error go straight back to sending due answers.
    if (::poll(watched.data(), watched.size(), waitMs) <= 0) continue;
    if (watched[0].revents & POLLIN) accept();
    for (std::size_t i = 1; i < watched.size(); ++i) {
      if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      // accept() appends new clients after the watched list was built, so watched[i] still matches
      // clients_[i - 1].
      Client& client = clients_[i - 1];
      if (readFrom(client)) continue;
      // Gone: its answers have nobody to go to.
      std::erase_if(due_, [&](const Due& d) { return d.fd == client.fd; });
      ::close(client.fd);
      // The client is only marked here and removed after the loop, so the indices stay aligned
      // during it.
      client.fd = -1;
    }
    std::erase_if(clients_, [](const Client& c) { return c.fd < 0; });
  }
}
