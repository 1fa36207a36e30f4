// Where the sharing server finds the page's files (the embedded assets, in the host).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvor::partage {

struct FichierPage {
  std::string octets;
  std::string typeContenu;
};

class PageSource {
 public:
  virtual ~PageSource() = default;
  // `chemin` is decoded and relative ("index.html", "assets/app.js"); the lookup applies the
  // asset origin's own fall-backs (".html", "/index.html", then "index.html"). nullopt: nothing.
  virtual std::optional<FichierPage> trouver(std::string_view chemin) const = 0;
};

}  // namespace talvor::partage
