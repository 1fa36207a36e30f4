// talvor-serveur-partage: the sharing server without a window. Reads one JSON object per line,
// {"commande": name, "arguments": {…}}, runs it through the host's command table and writes one
// JSON line: {"resultat": value} or {"erreur": text}. Ends at the end of its input, or on
// SIGINT/SIGTERM (the system's default action).
// Between answers it may write event lines, {"evenement": name, "revision": n}, one each time the
// server accepted a collaborator's change: what the desktop window tells its page. Readers tell
// them from answers by their "evenement" key.
#include <cstdint>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include "bridge/command_table.hpp"
#include "platform/folders.hpp"
#include "sharing/sharing_commands.hpp"
#include "sharing/wifi_runtime.hpp"
#include "text/json_text.hpp"

#ifdef TALVOR_PAGE_EMBARQUEE
#include "assets/embedded_page_assets.hpp"
#include "sharing/endpoints/page_assets_source.hpp"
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
  // Answers come from this thread, events from the server's threads: one whole line at a time.
  // Declared before the runtime, whose end waits for its threads.
  std::mutex sortie;
  auto ecrire = [&sortie](const Json& valeur) {
    const std::string texte = talvor::texte::compactJson(valeur) + '\n';
    std::lock_guard verrou(sortie);
    std::cout << texte << std::flush;
  };
  talvor::partage::OptionsRuntime options;
  options.dossierDonneesLocales = talvor::plateforme::localAppDataFolder();
  talvor::partage::WifiRuntime runtime(options);
  talvor::CommandTable table;
  talvor::partage::registerSharingCommands(table, runtime, page);

  runtime.observerChangementsAcceptes([&ecrire](std::uint64_t revision) {
    ecrire(Json{{"evenement", std::string(talvor::partage::kEvenementChangementServeur)}, {"revision", revision}});
  });

  std::string ligne;
  while (std::getline(std::cin, ligne)) {
    if (ligne.find_first_not_of(" \t\r") == std::string::npos) continue;
    ecrire(executer(table, ligne));
  }
  runtime.actif = false;
  return 0;
}
