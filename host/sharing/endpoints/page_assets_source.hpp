// The embedded page assets seen as the sharing server's page source.
#pragma once

#include <string>

#include "assets/page_assets.hpp"
#include "sharing/endpoints/page_source.hpp"

namespace talvor::partage {

class SourcePageAssets final : public PageSource {
 public:
  explicit SourcePageAssets(const PageAssets& assets) : assets_(assets) {}

  std::optional<FichierPage> trouver(std::string_view chemin) const override {
    // The assets' lookup percent-decodes its path; ours is decoded already, so "%" stays literal.
    std::string demande = "/";
    for (char c : chemin) {
      if (c == '%')
        demande += "%25";
      else
        demande += c;
    }
    auto trouve = assets_.find(demande);
    if (!trouve) return std::nullopt;
    return FichierPage{std::move(trouve->bytes), std::move(trouve->contentType)};
  }

 private:
  const PageAssets& assets_;
};

}  // namespace talvor::partage
