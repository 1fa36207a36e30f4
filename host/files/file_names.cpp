/*
 * Reduces a name coming from outside to one path component in two passes. First each character
 * becomes either an allowed ASCII character or a single "_"; then white space and dots are trimmed
 * from the ends.
 */
#include "file_names.hpp"

namespace talvor {

namespace {
bool allowed(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::string nettoyerNomFichier(std::string_view name, std::string_view fallback) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x80) {
      out.push_back(allowed(c) ? static_cast<char>(c) : '_');
      ++i;
      continue;
    }
    // One "_" per character: skip the continuation bytes of a UTF-8 sequence.
    std::size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
    std::size_t j = i + 1;
    while (j < name.size() && j < i + len && (static_cast<unsigned char>(name[j]) & 0xC0) == 0x80) ++j;
    out.push_back('_');
    i = j;
  }
  std::size_t b = 0, e = out.size();
  while (b < e && isSpace(out[b])) ++b;
  while (e > b && isSpace(out[e - 1])) --e;
  while (b < e && out[b] == '.') ++b;
  while (e > b && out[e - 1] == '.') --e;
  std::string result = out.substr(b, e - b);
  // Example: "..." trims to empty and "a..b" keeps "..", so both give fallback.
  if (result.empty() || result.find("..") != std::string::npos) return std::string(fallback);
  return result;
}

}  // namespace talvor
