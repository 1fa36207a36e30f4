// Reading one HTTP/1.1 request of the sharing server, without any socket.
//
// API (stable; the connection code, the tests and the fuzz target all use it):
//   RequestReader r;                     // one per connection
//   r.feed(bytes)      -> ReadState      // after every successful read (at most kReadChunk bytes)
//   r.endOfStream()    -> ReadState      // a read failed, timed out or returned no data
//   r.state()          -> ReadState      // NeedMore: read again; Complete: request() is ready;
//                                        // Abandon: close the connection without any answer
//   r.request()        -> const HttpRequest&   (complete once Complete; the head alone once headComplete())
//   r.headComplete()   -> bool           // the head is read: method, path, headers are known
//   r.limitBody(max)   -> ReadState      // after the head: the body is cut to at most `max` bytes
//   parseRequest(bytes) -> optional<HttpRequest>  // the whole reader over a complete byte string,
//                                        // fed in kReadChunk pieces then ended (the fuzz entry)
//   parseRequestHead(head) -> optional<HttpRequest>  // head = bytes up to and including "\r\n\r\n";
//                                        // nullopt when the request line lacks method or target;
//                                        // body stays empty, contentLength is set
//   parseContentLength(value) -> uint64  // "+"? digits, else 0; capped at kMaxBody
//   percentDecode(text) -> string        // %XX and "+", then UTF-8 with invalid bytes replaced
//   queryParameter(query, name) -> optional<string>  // the first `name=` of a raw query, decoded
// None of these throw on any input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvor::partage {

inline constexpr std::size_t kReadChunk = 4096;
inline constexpr std::size_t kMaxHead = 65535;
inline constexpr std::uint64_t kMaxBody = 4194304;

struct HttpRequest {
  std::string method;            // as sent, case kept
  std::string path;              // percent-decoded, without the query
  std::string query;             // raw, after the first "?"
  std::string bearer;            // from "Authorization: Bearer …", trimmed; empty when absent
  std::string host;              // the "Host" header's value, trimmed; empty when absent
  std::uint32_t sourceIpv4 = 0;  // the peer's address, set by the connection; 0 when unknown
  std::uint64_t contentLength = 0;
  std::string body;  // at most contentLength bytes
};

enum class ReadState { NeedMore, Complete, Abandon };

class RequestReader {
 public:
  ReadState feed(std::string_view bytes);
  ReadState endOfStream();
  ReadState state() const { return state_; }
  bool headComplete() const { return headDone_; }
  ReadState limitBody(std::uint64_t max);
  HttpRequest takeRequest() { return std::move(request_); }
  const HttpRequest& request() const { return request_; }

 private:
  ReadState afterHead();
  std::string buffer_;
  bool headDone_ = false;
  ReadState state_ = ReadState::NeedMore;
  HttpRequest request_;
};

std::optional<HttpRequest> parseRequest(std::string_view bytes);
std::optional<HttpRequest> parseRequestHead(std::string_view head);
std::uint64_t parseContentLength(std::string_view value);
std::string percentDecode(std::string_view text);
std::optional<std::string> queryParameter(std::string_view query, std::string_view name);

}  // namespace talvor::partage
