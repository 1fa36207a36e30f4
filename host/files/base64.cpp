/*
 * Decodes base64 text into bytes for saved documents: each accepted character adds six bits to a
 * running accumulator, and a byte is emitted whenever eight or more bits are waiting.
 */
#include "base64.hpp"

#include <cstdint>

namespace talvor {

namespace {
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
bool ignored(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
}  // namespace

std::optional<std::string> decoderBase64(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t accumulator = 0;
  int bits = 0;
  for (char c : text) {
    if (ignored(c)) continue;
    if (c == '=') break;
    int v = sextet(c);
    if (v < 0) return std::nullopt;
    // Only the low 14 bits are ever read, since bits stays below 8 before each add. Example
    // "TWE=": T then W give 1238 over 12 bits, so the byte is 1238>>4 = 77; E then gives 97, and
    // "=" stops.
    accumulator = (accumulator << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((accumulator >> bits) & 0xFF));
    }
  }
  return out;
}

}  // namespace talvor
