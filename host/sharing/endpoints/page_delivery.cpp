#include "sharing/endpoints/page_delivery.hpp"

#include "assets/media_types.hpp"
#include "platform/atomic_file.hpp"
#include "sharing/text.hpp"

namespace talvor::partage {

namespace {

HttpResponse livrerIndex(const PageSource& source) {
  auto index = source.trouver("index.html");
  if (!index) return reponseTexte(404, "index.html introuvable");
  return {200, std::string(kTypeHtml), marquerDocument(utf8Lossy(index->octets))};
}

}  // namespace

std::string marquerDocument(std::string_view document) {
  constexpr std::string_view kFinTete = "</head>";
  if (document.find(kFinTete) == std::string_view::npos) return std::string(kMarqueurHote) + std::string(document);
  std::string out;
  out.reserve(document.size() + kMarqueurHote.size());
  std::size_t debut = 0;
  for (std::size_t pos; (pos = document.find(kFinTete, debut)) != std::string_view::npos;
       debut = pos + kFinTete.size()) {
    out.append(document.substr(debut, pos - debut));
    out.append(kMarqueurHote);
    out.append(kFinTete);
  }
  out.append(document.substr(debut));
  return out;
}

HttpResponse livrerPage(std::string_view chemin, const PageSource& source, const std::filesystem::path& dossierDist) {
  constexpr std::string_view kJonction = "/rejoindre-equipe";
  std::size_t barre = chemin.rfind('/');
  std::string_view segment = barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
  const bool nommeUnFichier = segment.find('.') != std::string_view::npos;
  if (chemin == "/" || chemin == kJonction || !nommeUnFichier) return livrerIndex(source);
  // The page names its files relative to its own address ("./assets/…"): opened as
  // "/rejoindre-equipe/" or "/rejoindre-equipe/<code>", they are asked for under the join path.
  // They are the page's own files there too, or the page stays blank.
  if (chemin.starts_with(kJonction) && chemin.substr(kJonction.size()).starts_with('/'))
    chemin.remove_prefix(kJonction.size());

  std::string_view relatif = chemin;
  while (relatif.starts_with('/')) relatif.remove_prefix(1);
  // A NUL byte would cut the name short on its way to the file system.
  if (relatif.find("..") != std::string_view::npos || relatif.find('\0') != std::string_view::npos)
    return reponseTexte(404, "Not Found");
  if (auto fichier = source.trouver(relatif)) return {200, std::move(fichier->typeContenu), std::move(fichier->octets)};
  if (auto octets = plateforme::readWholeFile(dossierDist / std::filesystem::path(std::string(relatif))))
    return {200, std::string(mediaTypeForPath(relatif)), std::move(*octets)};
  return reponseTexte(404, "Not Found");
}

}  // namespace talvor::partage
