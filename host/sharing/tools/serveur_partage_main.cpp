// talvor-serveur-partage: the sharing server without a window. Reads one JSON object per line,
// {"commande": name, "arguments": {…}}, runs it through the host's command table and writes one
// JSON line: {"resultat": value} or {"erreur": text}. Ends at the end of its input, or on
// SIGINT/SIGTERM (the system's default action).
#include <iostream>
#include <memory>
#include <string>

#include "bridge/command_table.hpp"
#include "platform/folders.hpp"
#include "sharing/sharing_commands.hpp"
#include "sharing/wifi_runtime.hpp"

#ifdef TALVOR_PAGE_EMBARQUEE
#include "assets/embedded_page_assets.hpp"
#include "sharing/endpoints/page_assets_source.hpp"
#include "text/json_text.hpp"
#endif

namespace {

using talvor::Json;

#ifndef TALVOR_PAGE_EMBARQUEE
// Built without the embedded page: files come from the "../dist" folder only.
class SansPageEmbarquee final : public talvor::partage::PageSource {
 public:
  std::optional<talvor::partage::FichierPage> trouver(std::string_view) const override { return std::nullopt; }
};
#endif

Json executer(const talvor::CommandTable& table, const std::string& ligne) {
  Json demande = Json::parse(ligne, nullptr, false);
  if (demande.is_discarded() || !demande.is_object() || !demande.contains("commande") ||
      !demande["commande"].is_string())
    return Json{{"erreur", "Ligne invalide : un objet JSON {\"commande\": …, \"arguments\": {…}} est attendu."}};
  Json arguments = demande.contains("arguments") ? demande["arguments"] : Json::object();
  auto issue = table.dispatch(demande["commande"].get<std::string>(), arguments);
  if (issue.ok) return Json{{"resultat", issue.value}};
  return Json{{"erreur", issue.error}};
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
#ifdef TALVOR_PAGE_EMBARQUEE
  talvor::PageAssets assets(talvor::embeddedPageAssetTable());
  talvor::partage::SourcePageAssets page(assets);
#else
  SansPageEmbarquee page;
#endif
  talvor::partage::OptionsRuntime options;
  options.dossierDonneesLocales = talvor::plateforme::localAppDataFolder();
  talvor::partage::WifiRuntime runtime(options);
  talvor::CommandTable table;
  talvor::partage::registerSharingCommands(table, runtime, page);

  std::string ligne;
  while (std::getline(std::cin, ligne)) {
    if (ligne.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::cout << talvor::texte::compactJson(executer(table, ligne)) << '\n' << std::flush;
  }
  runtime.actif = false;
  return 0;
}
