#include "external_links.hpp"

#include <string>

#include "publisher.hpp"

namespace talvor {

namespace {
// A character that has no business in an address handed to another program.
bool unsafe(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '\\'; }
}  // namespace

bool estUrlExterneAutorisee(std::string_view url) {
  for (unsigned char c : url)
    if (unsafe(c)) return false;
  const std::string site = std::string(kSiteEditeur) + "/";
  return url.starts_with("https://wa.me/") || url.starts_with(site);
}

}  // namespace talvor
