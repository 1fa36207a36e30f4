// TCP and UDP sockets for the sharing server (IPv4 only): a listener, accepted streams with
// time-outs, and the outgoing-interface probe.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvor::plateforme {

// The system's text for the last error of the calling thread.
std::string systemMessage(int error);

class TcpStream {
 public:
  explicit TcpStream(int fd) : fd_(fd) {}
  TcpStream(TcpStream&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  TcpStream& operator=(TcpStream&& other) noexcept;
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;
  ~TcpStream();

  // Blocking mode with read and write time-outs.
  bool prepareBlocking(std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout);
  // Changes the read time-out of a prepared stream.
  bool setReadTimeout(std::chrono::milliseconds timeout);
  // The peer's IPv4 address (host byte order); nullopt when unknown.
  std::optional<std::uint32_t> peerAddress() const;
  // Ends the connection both ways from another thread: a read or write waiting on it returns.
  void interrupt();
  // Bytes read (> 0); 0 at end of stream, on error or on time-out.
  std::size_t read(char* buffer, std::size_t size);
  // False when the peer went away or the write timed out.
  bool writeAll(std::string_view bytes);
  // Both parts in as few segments as possible (no small-write delay between head and body).
  bool writeAll(std::string_view first, std::string_view second);
  // Ends our side and discards what the peer still sends for a short while, so closing does not
  // reset the connection before the peer has read the answer.
  void finishWriting();

 private:
  int fd_;
};

enum class AcceptStatus { Accepted, NothingWaiting, Failed };

class TcpListener {
 public:
  // Binds 0.0.0.0:port and listens; on failure returns nullopt and sets `error`.
  static std::optional<TcpListener> bindAllInterfaces(std::uint16_t port, std::string& error);
  TcpListener(TcpListener&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  TcpListener& operator=(TcpListener&& other) noexcept;
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;
  ~TcpListener();

  std::optional<std::uint16_t> localPort(std::string& error) const;
  bool setNonBlocking(std::string& error);
  // Never blocks once non-blocking; the stream is returned in the mode the system gives it.
  std::optional<TcpStream> accept(AcceptStatus& status);
  // Waits at most `timeout` for a connection to arrive; returns early when one does.
  void waitForConnection(std::chrono::milliseconds timeout) const;

 private:
  explicit TcpListener(int fd) : fd_(fd) {}
  int fd_;
};

// The local IPv4 address (host byte order) the system would use to reach `ipv4`:`port`,
// found by connecting a UDP socket (nothing is sent). nullopt when any step fails.
std::optional<std::uint32_t> probeOutgoingAddress(std::string_view ipv4, std::uint16_t port);

}  // namespace talvor::plateforme
