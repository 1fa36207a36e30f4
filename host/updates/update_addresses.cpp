#include "update_addresses.hpp"

#include "publisher.hpp"

namespace talvor::maj {

namespace {

// Spaces and control characters have no place in an address; curl would read some of them in
// ways the checks below never saw.
bool caracteresSurs(std::string_view url) {
  for (char c : url) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7F) return false;
  }
  return true;
}

}  // namespace

bool estAdresseManifesteAutorisee(std::string_view url) {
  if (!caracteresSurs(url)) return false;
  for (std::string_view site : {kSiteEditeur, kSiteEditeurSansWww}) {
    if (!url.starts_with(site)) continue;
    const std::string_view reste = url.substr(site.size());
    for (std::string_view chemin : kCheminsManifeste) {
      if (!reste.starts_with(chemin)) continue;
      // Only the query may follow: "/manifest/../other" would reach another page of the server.
      const std::string_view suite = reste.substr(chemin.size());
      const char separateur = chemin.find('?') == std::string_view::npos ? '?' : '&';
      if (suite.empty() || suite.front() == separateur) return true;
    }
  }
  return false;
}

bool estAdresseTelechargementAutorisee(std::string_view url) {
  if (!caracteresSurs(url)) return false;
  for (std::string_view site : {kSiteEditeur, kSiteEditeurSansWww})
    if (url.size() > site.size() && url.starts_with(site) && url[site.size()] == '/') return true;
  return false;
}

}  // namespace talvor::maj
