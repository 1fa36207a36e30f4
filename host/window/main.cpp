// talvor-velisa: the desktop program. One window showing the embedded page; closing it ends
// the process. Start-up reaches the desktop only through the window's face (window/fenetre.hpp).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "assets/embedded_page_assets.hpp"
#include "bridge/command_table.hpp"
#include "platform/folders.hpp"
#include "platform/platform.hpp"
#include "sharing/endpoints/page_assets_source.hpp"
#include "sharing/wifi_runtime.hpp"
#include "window/app_config.hpp"
#include "window/fenetre.hpp"
#include "window/instance_unique.hpp"
#include "window/options_lancement.hpp"
#include "window/page_commands.hpp"

namespace talvor::fenetre {
namespace {

constexpr const char* kErreurDemarrage = "Erreur au démarrage de l'application TALVOR";

int run(const OptionsLancement& options, const std::string& jeton) {
  std::unique_ptr<plateforme::Platform> platform = plateforme::createPlatform();
  const PageAssets assets(embeddedPageAssetTable(), &journalDebogage);

  // 1. The sharing server's runtime, stopped: nothing is read from disk until the page starts it.
  // Its page source is declared first so that it outlives the runtime, whose end cuts the
  // connections still open.
  const partage::SourcePageAssets pagePartage(assets);
  const std::optional<std::filesystem::path> donneesLocales = plateforme::localAppDataFolder();
  if (!donneesLocales) {
    std::cerr << kErreurDemarrage << " : dossier des données locales introuvable (LOCALAPPDATA ou HOME relatif)\n";
    return 1;
  }
  const AppIdentity identite;
  const std::filesystem::path dossierWeb = *donneesLocales / std::string(identite.identifiant);

  // 0. One program per data folder: a second start raises the running window and leaves.
  std::unique_ptr<InstanceUnique> instance = creerInstanceUnique(identite.identifiant, dossierWeb);
  if (instance->dejaOuverte()) {
    if (auto echec = instance->demanderPresentation(jeton)) {
      std::cerr << "TALVOR Velisa Pro est déjà ouvert sur ces données, mais sa fenêtre n'a pu être appelée : " << *echec
                << "\n";
      return 1;
    }
    std::cerr << "TALVOR Velisa Pro est déjà ouvert sur ces données : sa fenêtre passe au premier plan.\n";
    return 0;
  }
  partage::OptionsRuntime optionsPartage;
  optionsPartage.dossierDonneesLocales = donneesLocales;
  partage::WifiRuntime runtime(optionsPartage);

  // 2. Configuration, assembled on a short-lived thread with a large stack.
  std::optional<AppConfig> config;
  try {
    runOnThreadWithStack(kPileConfiguration, [&] { config = assemblerConfiguration(assets); });
  } catch (const ThreadCreationError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "Configuration de l'application TALVOR impossible : " << e.what() << "\n";
    return 1;
  }

  // 3. The window, then every command the page can call (printing goes through the window's
  // printer), then the page. The table outlives the window, whose bridge answers from it.
  CommandTable table;
  try {
    std::unique_ptr<Fenetre> principale =
        creerFenetre({*config, table, dossierWeb, options.automation, options.dossierImpression});
    registerPageCommands(table, *platform, runtime, pagePartage, principale->imprimante());
    // A collaborator's change reaches the owner's store at once, not at the relay's next tick.
    runtime.observerChangementsAcceptes(
        [poste = principale->posteScripts()](std::uint64_t revision) { poste(scriptChangementServeur(revision)); });
    principale->chargerPage(adresseInitiale(*config, std::getenv("TALVOR_MESURE_DEMARRAGE")));
    instance->surPresentation([&principale](const std::string& jetonSuivant) { principale->presenter(jetonSuivant); });
    // 4. Until the window is closed.
    principale->executer();
    runtime.observerChangementsAcceptes(nullptr);
    instance->liberer();
  } catch (const std::exception& e) {
    std::cerr << kErreurDemarrage << " : " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace talvor::fenetre

int main(int argc, char** argv) {
  using namespace talvor::fenetre;
  const talvor::AppIdentity identite;
  const std::optional<std::string> jeton = demarrerAffichage(argc, argv, identite);
  if (!jeton) {
    std::cerr << kErreurDemarrage << " : affichage graphique indisponible\n";
    return 1;
  }
  const std::vector<std::string_view> arguments(argc > 0 ? argv + 1 : argv, argv + argc);
  const LectureOptions lecture = lireOptions(arguments);
  if (!lecture.options) {
    std::cerr << lecture.erreur << "\n";
    return 2;
  }
  return run(*lecture.options, *jeton);
}
