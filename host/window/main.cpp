// talvor-velisa: the desktop program. One window showing the embedded page; closing it ends
// the process.
#include <gtk/gtk.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "app_config.hpp"
#include "asset_scheme.hpp"
#include "assets/embedded_page_assets.hpp"
#include "automation.hpp"
#include "bridge/command_table.hpp"
#include "bridge_host.hpp"
#include "instance_unique.hpp"
#include "main_window.hpp"
#include "page_commands.hpp"
#include "platform/folders.hpp"
#include "platform/platform.hpp"
#include "sharing/endpoints/page_assets_source.hpp"
#include "sharing/wifi_runtime.hpp"
#include "web_context.hpp"
#include "webkit_printer.hpp"

namespace {

constexpr const char* kErreurDemarrage = "Erreur au démarrage de l'application TALVOR";

void debugLog(std::string_view message) { g_debug("%.*s", static_cast<int>(message.size()), message.data()); }

struct Options {
  bool automation = false;
  // Automation only: print pages are written there as PDF files instead of opening the dialog.
  std::optional<std::filesystem::path> dossierImpression;
};

constexpr std::string_view kOptionDossierImpression = "--dossier-impression=";

// Returns the options, or nothing after printing why they are refused.
std::optional<Options> lireOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == "--automation") {
      options.automation = true;
    } else if (argument.starts_with(kOptionDossierImpression) && argument.size() > kOptionDossierImpression.size()) {
      options.dossierImpression = std::filesystem::path(argument.substr(kOptionDossierImpression.size()));
    } else {
      std::cerr << "talvor-velisa : option inconnue « " << argument
                << " » (seules --automation et --dossier-impression=DOSSIER existent)\n";
      return std::nullopt;
    }
  }
  // The program as users run it never prints anywhere but through the print dialog.
  if (options.dossierImpression && !options.automation) {
    std::cerr << "talvor-velisa : --dossier-impression ne vaut qu'avec --automation\n";
    return std::nullopt;
  }
  return options;
}

// The launch's startup notification id (X11) or activation token (Wayland), read before GTK takes
// it out of the environment: a second start hands it to the window it raises.
std::string jetonLancement() {
  for (const char* variable : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
    if (const char* jeton = g_getenv(variable); jeton && *jeton) return jeton;
  return {};
}

int run(const Options& options, const std::string& jeton) {
  const bool automation = options.automation;
  using namespace talvor;
  std::unique_ptr<plateforme::Platform> platform = plateforme::createPlatform();
  const PageAssets assets(embeddedPageAssetTable(), &debugLog);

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
  InstanceUnique instance(identite.identifiant, dossierWeb);
  if (instance.dejaOuverte()) {
    if (auto echec = instance.demanderPresentation(jeton)) {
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

  // 2. The command table: every command the page can call.
  ImprimanteWebKit imprimante(options.dossierImpression);
  CommandTable table;
  registerPageCommands(table, *platform, runtime, pagePartage, imprimante);

  // 3. Configuration, assembled on a short-lived thread with a large stack.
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

  // 4. The window, its web view, and the page.
  BridgeHost bridge(table);
  AssetScheme scheme(assets, config->politiqueSecurite);
  Automation automationHooks(config->identite);
  try {
    auto context = createWebContext(dossierWeb);
    scheme.registerOn(context.get());
    MainWindow window(*config, context.get(), bridge, automation);
    imprimante.setParent(window.window());
    if (automation) automationHooks.enable(context.get(), window.view());
    instance.surPresentation([&window](const std::string& jetonSuivant) { window.presenter(jetonSuivant); });
    window.show();
    // 5. Until the window is closed.
    gtk_main();
    instance.liberer();
  } catch (const std::exception& e) {
    std::cerr << kErreurDemarrage << " : " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const talvor::AppIdentity identite;
  const std::string identifiant(identite.identifiant), nom(identite.nomProduit);
  // The window's application id (Wayland) and class (X11) are the identifier, as the name of the
  // desktop entry and its StartupWMClass: the launcher shows the program's icon and groups its window.
  g_set_prgname(identifiant.c_str());
  g_set_application_name(nom.c_str());
  const std::string jeton = jetonLancement();
  if (!gtk_init_check(&argc, &argv)) {
    std::cerr << kErreurDemarrage << " : affichage graphique indisponible\n";
    return 1;
  }
  gdk_set_program_class(identifiant.c_str());
  const std::optional<Options> options = lireOptions(argc, argv);
  if (!options) return 2;
  return run(*options, jeton);
}
