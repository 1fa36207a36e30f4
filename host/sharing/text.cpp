/*
 * UTF-8 helpers for the sharing server. validSequence checks one sequence against the UTF-8
 * ranges. decodeAt turns it into a code point, or into U+FFFD with the length of the bad bytes.
 * The public functions walk text with these, so bad bytes are always stepped over, never looped
 * on.
 */
#include "sharing/text.hpp"

#include <cstdint>

namespace talvor::partage {

namespace {

// Encodes one code point in 1 to 4 bytes. Example: 0xE9 gives C3 A9. It is only called from
// toLower, whose results are below 0x180, so at most two bytes are written.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at `i`, or 0 with `bad` = bytes forming the maximal invalid prefix.
std::size_t validSequence(std::string_view s, std::size_t i, std::size_t& bad) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  bad = 1;
  if (c < 0x80) return 1;
  std::size_t len;
  // lo and hi bound only the second byte. The tighter bounds after E0, ED, F0 and F4 reject
  // overlong forms, surrogates, and values above U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // On failure `bad` is the lead plus the continuation bytes already accepted. Example: E2 82 41
  // fails at k = 2, so one U+FFFD covers E2 82 and scanning resumes at 41.
  for (std::size_t k = 1; k < len; ++k) {
    if (i + k >= s.size()) {
      bad = k;
      return 0;
    }
    unsigned char x = b(i + k);
    unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
    if (x < l || x > h) {
      bad = k;
      return 0;
    }
  }
  return len;
}

// Decodes the code point at `i` of a valid text; sets `len`.
std::uint32_t decodeAt(std::string_view s, std::size_t i, std::size_t& len) {
  std::size_t bad = 0;
  len = validSequence(s, i, bad);
  if (len == 0) {
    len = bad;
    return 0xFFFD;
  }
  auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k])); };
  switch (len) {
    case 1:
      return b(0);
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

// The Unicode White_Space characters.
bool isSpace(std::uint32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// Adds 32 for A–Z and Latin-1 capitals, skipping 0xD7. Adds 1 for the even or odd capital of each
// Latin Extended-A pair. Example: 0xC9 gives 0xE9.
std::uint32_t lowerCodePoint(std::uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  if (cp >= 0x100 && cp <= 0x137 && cp % 2 == 0) return cp + 1;
  if (cp >= 0x139 && cp <= 0x148 && cp % 2 == 1) return cp + 1;
  if (cp >= 0x14A && cp <= 0x177 && cp % 2 == 0) return cp + 1;
  if (cp == 0x178) return 0xFF;
  if (cp >= 0x179 && cp <= 0x17E && cp % 2 == 1) return cp + 1;
  return cp;
}

}  // namespace

std::string utf8Lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t bad = 0;
    std::size_t len = validSequence(bytes, i, bad);
    if (len == 0) {
      out.append(kReplacement);
      i += bad;
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

// The front loop decodes forward. The back loop steps back over at most three continuation bytes
// to find a lead. Example: a text ending in E3 80 80 (U+3000) backs up to E3, decodes 3 bytes
// ending at `e`, and drops them. A tail that does not decode to exactly `e` stops trimming.
std::string_view trim(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size()) {
    std::size_t len = 0;
    if (!isSpace(decodeAt(text, b, len))) break;
    b += len;
  }
  std::size_t e = text.size();
  while (e > b) {
    std::size_t start = e - 1;
    while (start > b && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && e - start < 4) --start;
    std::size_t len = 0;
    std::uint32_t cp = decodeAt(text, start, len);
    if (start + len != e || !isSpace(cp)) break;
    e = start;
  }
  return text.substr(b, e - b);
}

std::string toLower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 0;
    std::uint32_t cp = decodeAt(text, i, len);
    std::uint32_t low = lowerCodePoint(cp);
    // Unchanged code points are copied as their original bytes, so invalid bytes pass through as
    // they were.
    if (low == cp)
      out.append(text.substr(i, len));
    else
      appendUtf8(out, low);
    i += len;
  }
  return out;
}

// Invalid bytes still advance by their bad length, so each such group counts as one character.
std::string firstChars(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) {
    std::size_t len = 0;
    decodeAt(text, i, len);
    i += len;
  }
  return std::string(text.substr(0, i));
}

// Counts one unit per lead byte, and two for a 4-byte lead (a surrogate pair). Example: é plus an
// emoji is 6 bytes but 3 units.
std::size_t utf16Length(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) n += b >= 0xF0 ? 2 : 1;
  }
  return n;
}

}  // namespace talvor::partage
