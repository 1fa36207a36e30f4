/*
 * Wraps Linux sockets for the sharing server. Each stream and listener owns one descriptor, closed
 * in its destructor and handed over on move. Streams use blocking calls bounded by SO_RCVTIMEO and
 * SO_SNDTIMEO. Writes pass MSG_NOSIGNAL, so a vanished peer gives false instead of SIGPIPE, and
 * finishWriting half-closes before briefly draining. The listener binds every IPv4 interface and
 * is polled and then accepted, while probeOutgoingAddress learns the route's local address from a
 * connected UDP socket.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "socket.hpp"
#include "unique_fd_linux.hpp"

namespace talvor::plateforme {

namespace {

// Splits milliseconds into the seconds and microseconds the socket time-out options take; for
// example, 2500 ms gives 2 s and 500000 µs.
timeval toTimeval(std::chrono::milliseconds ms) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
  tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
  return tv;
}

}  // namespace

std::string systemMessage(int error) {
  char buffer[256];
  // The GNU strerror_r returns a pointer that may be the buffer or a static text, so its return
  // value is used, not `buffer`.
  const char* text = ::strerror_r(error, buffer, sizeof buffer);  // GNU form
  return std::string(text) + " (os error " + std::to_string(error) + ")";
}

// Closes the descriptor it held before taking the other's. Self-assignment is skipped so the
// object never closes its own descriptor.
TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

TcpStream::~TcpStream() {
  if (fd_ >= 0) ::close(fd_);
}

bool TcpStream::prepareBlocking(std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout) {
  int flags = ::fcntl(fd_, F_GETFL, 0);
  // O_NONBLOCK is cleared first: with it set, recv and send return at once and the time-outs set
  // next would have no effect.
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) < 0) return false;
  timeval r = toTimeval(readTimeout), w = toTimeval(writeTimeout);
  return ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &r, sizeof r) == 0 &&
         ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &w, sizeof w) == 0;
}

bool TcpStream::setReadTimeout(std::chrono::milliseconds timeout) {
  timeval r = toTimeval(timeout);
  return ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &r, sizeof r) == 0;
}

std::optional<std::uint32_t> TcpStream::peerAddress() const {
  sockaddr_in peer{};
  socklen_t len = sizeof peer;
  if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &len) < 0 || peer.sin_family != AF_INET)
    return std::nullopt;
  return ntohl(peer.sin_addr.s_addr);
}

void TcpStream::interrupt() {
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

// A time-out, an error and end of stream all come back as 0, so callers cannot tell them apart;
// only EINTR is retried.
std::size_t TcpStream::read(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = ::recv(fd_, buffer, size, 0);
    if (n > 0) return static_cast<std::size_t>(n);
    if (n < 0 && errno == EINTR) continue;
    return 0;
  }
}

// send may take only part of the bytes, so the loop moves past what was sent until nothing
// remains.
bool TcpStream::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// While the first view still has bytes, both views go in one sendmsg and a short send is counted
// across them. For example, with first 100, second 400 and 250 sent, first empties and second
// loses its first 150 bytes. The remaining 250 go through the single-view writeAll.
bool TcpStream::writeAll(std::string_view first, std::string_view second) {
  while (!first.empty()) {
    iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                      {const_cast<char*>(second.data()), second.size()}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    ssize_t n = ::sendmsg(fd_, &message, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    auto sent = static_cast<std::size_t>(n);
    if (sent < first.size()) {
      first.remove_prefix(sent);
      continue;
    }
    second.remove_prefix(sent - first.size());
    first = {};
  }
  return writeAll(second);
}

// If the half-close fails, nothing is drained. Otherwise each read waits at most 100 ms, and
// draining stops after 32 reads of up to 4096 bytes, at end of stream or on time-out.
void TcpStream::finishWriting() {
  if (::shutdown(fd_, SHUT_WR) != 0) return;
  timeval shortWait{0, 100000};
  ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &shortWait, sizeof shortWait);
  char discard[4096];
  for (int reads = 0; reads < 32; ++reads) {
    ssize_t n = ::recv(fd_, discard, sizeof discard, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
  }
}

TcpListener& TcpListener::operator=(TcpListener&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

TcpListener::~TcpListener() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<TcpListener> TcpListener::bindAllInterfaces(std::uint16_t port, std::string& error) {
  // UniqueFd closes the socket on each early return. release hands it to the listener only after
  // bind and listen succeed; the listen backlog is 1024.
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) {
    error = systemMessage(errno);
    return std::nullopt;
  }
  // Lets a restarted host take its port back while old connections linger in TIME_WAIT;
  // a port held by a live listener still refuses the bind.
  int one = 1;
  ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_ANY);
  addr.sin_port = htons(port);
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 || ::listen(fd.get(), 1024) < 0) {
    error = systemMessage(errno);
    return std::nullopt;
  }
  return TcpListener(fd.release());
}

std::optional<std::uint16_t> TcpListener::localPort(std::string& error) const {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) < 0) {
    error = systemMessage(errno);
    return std::nullopt;
  }
  return ntohs(addr.sin_port);
}

bool TcpListener::setNonBlocking(std::string& error) {
  int flags = ::fcntl(fd_, F_GETFL, 0);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) {
    error = systemMessage(errno);
    return false;
  }
  return true;
}

std::optional<TcpStream> TcpListener::accept(AcceptStatus& status) {
  // Accepted sockets are close-on-exec, so programs started later do not inherit client
  // connections.
  int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd >= 0) {
    status = AcceptStatus::Accepted;
    return TcpStream(fd);
  }
  // On a non-blocking listener, EAGAIN or EWOULDBLOCK means no connection is queued; any other
  // errno counts as Failed.
  status = (errno == EAGAIN || errno == EWOULDBLOCK) ? AcceptStatus::NothingWaiting : AcceptStatus::Failed;
  return std::nullopt;
}

// The poll result is not checked: a time-out, an error and a waiting connection all return the
// same way, and only a later accept tells them apart.
void TcpListener::waitForConnection(std::chrono::milliseconds timeout) const {
  pollfd watched{fd_, POLLIN, 0};
  ::poll(&watched, 1, static_cast<int>(timeout.count()));
}

// connect on a UDP socket only fixes a route and local address, so getsockname then gives the
// interface the system would use. Any text inet_pton does not accept as an IPv4 address gives
// nullopt.
std::optional<std::uint32_t> probeOutgoingAddress(std::string_view ipv4, std::uint16_t port) {
  UniqueFd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return std::nullopt;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&local), sizeof local) < 0) return std::nullopt;
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  if (::inet_pton(AF_INET, std::string(ipv4).c_str(), &target.sin_addr) != 1) return std::nullopt;
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&target), sizeof target) < 0) return std::nullopt;
  sockaddr_in chosen{};
  socklen_t len = sizeof chosen;
  if (::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&chosen), &len) < 0 || chosen.sin_family != AF_INET)
    return std::nullopt;
  return ntohl(chosen.sin_addr.s_addr);
}

}  // namespace talvor::plateforme
