/*
 * Decodes %XX escapes in one pass and copies malformed ones literally. A '+' becomes a space only
 * in Plus::Space mode, and only when it appears in the source text.
 */
#include "percent_decoding.hpp"

namespace talvor::texte {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentDecode(std::string_view text, Plus plus) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Requires both digits to exist: for "a%4" (size 3), at i=1 the test 3 < 3 fails, so '%' is
    // copied.
    if (c == '%' && i + 2 < text.size()) {
      const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        // Skips the two digits; the loop's ++i passes the '%'. A decoded "%2B" stays '+', since
        // only source characters are tested against '+'.
        i += 2;
        continue;
      }
    }
    out.push_back(c == '+' && plus == Plus::Space ? ' ' : c);
  }
  return out;
}

}  // namespace talvor::texte
