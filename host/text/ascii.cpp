/*
 * Folds only the bytes A to Z to lower case, and trims only the six ASCII white-space bytes. Every
 * test compares byte values, so neither the locale nor UTF-8 sequences affect the result.
 */
#include "ascii.hpp"

namespace talvor::texte {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lowerAscii(c);
  return out;
}

std::string_view trimAscii(std::string_view s) {
  constexpr std::string_view kSpace = " \t\n\r\v\f";
  const auto first = s.find_first_not_of(kSpace);
  // An empty or all-space input gives an empty view.
  if (first == std::string_view::npos) return {};
  // find_last_not_of cannot be npos here, since a non-space byte exists.
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

}  // namespace talvor::texte
