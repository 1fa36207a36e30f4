/*
 * Parses one HTTP request step by step from raw bytes. RequestReader buffers bytes until the blank
 * line that ends the head, parses the head, and then appends body bytes until contentLength is
 * reached. endOfStream and limitBody can end reading early. parseRequest drives the same reader
 * over a complete byte string. The decoding and query helpers serve the head parser and the
 * router.
 */
#include "sharing/http/http_request.hpp"

#include <vector>

#include "sharing/text.hpp"
#include "text/ascii.hpp"
#include "text/percent_decoding.hpp"

namespace talvor::partage {

namespace {

bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Runs of whitespace are separators, and leading or trailing ones yield no empty piece: "GET  /x
// HTTP/1.1" gives three pieces.
std::vector<std::string_view> splitWhitespace(std::string_view line) {
  std::vector<std::string_view> pieces;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isAsciiSpace(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !isAsciiSpace(line[i])) ++i;
    if (i > start) pieces.push_back(line.substr(start, i - start));
  }
  return pieces;
}

}  // namespace

std::string percentDecode(std::string_view text) { return utf8Lossy(texte::percentDecode(text, texte::Plus::Space)); }

std::optional<std::string> queryParameter(std::string_view query, std::string_view name) {
  std::size_t debut = 0;
  // Using <= lets an empty final piece after a trailing "&" be examined. Names are compared
  // undecoded. For the query "a=1&b" and the name b, the result is an empty string.
  while (debut <= query.size()) {
    std::size_t fin = query.find('&', debut);
    std::string_view morceau =
        query.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
    std::size_t egal = morceau.find('=');
    if (morceau.substr(0, egal) == name)
      return egal == std::string_view::npos ? std::string() : percentDecode(morceau.substr(egal + 1));
    if (fin == std::string_view::npos) break;
    debut = fin + 1;
  }
  return std::nullopt;
}

// Any non-digit or an overflow yields 0. "+5" gives 5, "12a" gives 0, and "5000000" is capped to
// 4194304.
std::uint64_t parseContentLength(std::string_view value) {
  std::string_view v = texte::trimAscii(value);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return 0;
  std::uint64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return 0;
    auto digit = static_cast<std::uint64_t>(c - '0');
    // Ensures n * 10 + digit stays within UINT64_MAX before computing it.
    if (n > (UINT64_MAX - digit) / 10) return 0;
    n = n * 10 + digit;
  }
  return n > kMaxBody ? kMaxBody : n;
}

std::optional<HttpRequest> parseRequestHead(std::string_view head) {
  HttpRequest req;
  bool first = true;
  std::size_t pos = 0;
  // Lines split on "\n" with an optional "\r" removed, so bare-LF heads also parse. Lines without
  // a colon are ignored, and a repeated header keeps its last value.
  while (pos <= head.size()) {
    std::size_t nl = head.find('\n', pos);
    std::string_view line = head.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      first = false;
      auto pieces = splitWhitespace(line);
      if (pieces.size() < 2) return std::nullopt;
      req.method = std::string(pieces[0]);
      std::string_view target = pieces[1];
      std::size_t q = target.find('?');
      req.path = percentDecode(target.substr(0, q));
      if (q != std::string_view::npos) req.query = std::string(target.substr(q + 1));
    } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      std::string name = texte::lowerAscii(texte::trimAscii(line.substr(0, colon)));
      std::string_view value = texte::trimAscii(line.substr(colon + 1));
      if (name == "authorization") {
        if (value.size() > 6 && (value.starts_with("Bearer ") || value.starts_with("bearer ")))
          req.bearer = std::string(texte::trimAscii(value.substr(7)));
      } else if (name == "host") {
        req.host = std::string(value);
      } else if (name == "content-length") {
        req.contentLength = parseContentLength(value);
      }
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  if (first) return std::nullopt;
  return req;
}

ReadState RequestReader::feed(std::string_view bytes) {
  if (state_ != ReadState::NeedMore) return state_;
  if (bytes.empty()) return endOfStream();
  // Bytes past contentLength are dropped: only one request is read per connection.
  if (headDone_) {
    request_.body.append(bytes);
    if (request_.body.size() >= request_.contentLength) {
      request_.body.resize(request_.contentLength);
      state_ = ReadState::Complete;
    }
    return state_;
  }
  // The search restarts 3 bytes back, so a terminator split across reads is still found, for
  // example "\r\n\r" in one read and "\n" in the next.
  std::size_t searchFrom = buffer_.size() >= 3 ? buffer_.size() - 3 : 0;
  buffer_.append(bytes);
  std::size_t end = buffer_.find("\r\n\r\n", searchFrom);
  if (end == std::string::npos) {
    // The next read would start over the limit: give up silently.
    if (buffer_.size() > kMaxHead) state_ = ReadState::Abandon;
    return state_;
  }
  auto parsed = parseRequestHead(std::string_view(buffer_).substr(0, end + 4));
  if (!parsed) {
    state_ = ReadState::Abandon;
    return state_;
  }
  request_ = std::move(*parsed);
  request_.body = buffer_.substr(end + 4);
  buffer_.clear();
  buffer_.shrink_to_fit();
  headDone_ = true;
  return afterHead();
}

ReadState RequestReader::afterHead() {
  if (request_.body.size() >= request_.contentLength) {
    request_.body.resize(request_.contentLength);
    state_ = ReadState::Complete;
  }
  return state_;
}

// Can only lower the length. While the body is still being read, completion is checked again, so
// limitBody(0) completes at once with an empty body.
ReadState RequestReader::limitBody(std::uint64_t max) {
  if (!headDone_ || request_.contentLength <= max) return state_;
  request_.contentLength = max;
  if (state_ == ReadState::NeedMore) return afterHead();
  if (request_.body.size() > max) request_.body.resize(max);
  return state_;
}

ReadState RequestReader::endOfStream() {
  if (state_ != ReadState::NeedMore) return state_;
  // A body cut short is passed on as it is; a head cut short gets no answer.
  state_ = headDone_ ? ReadState::Complete : ReadState::Abandon;
  return state_;
}

// Pieces of kReadChunk bytes mimic socket reads, and feeding stops as soon as the reader completes
// or abandons.
std::optional<HttpRequest> parseRequest(std::string_view bytes) {
  RequestReader reader;
  for (std::size_t i = 0; i < bytes.size() && reader.state() == ReadState::NeedMore; i += kReadChunk)
    reader.feed(bytes.substr(i, kReadChunk));
  reader.endOfStream();
  if (reader.state() != ReadState::Complete) return std::nullopt;
  return reader.request();
}

}  // namespace talvor::partage
