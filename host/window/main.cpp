// talvor-velisa: the desktop program. One window showing the embedded page; closing it ends
// the process.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>

#include "app_config.hpp"
#include "asset_scheme.hpp"
#include "assets/embedded_page_assets.hpp"
#include "automation.hpp"
#include "bridge/command_table.hpp"
#include "bridge_host.hpp"
#include "main_window.hpp"
#include "page_assets_source.hpp"
#include "page_commands.hpp"
#include "platform/folders.hpp"
#include "platform/platform.hpp"
#include "web_context.hpp"
#include "wifi_runtime.hpp"

namespace {

constexpr const char* kErreurDemarrage = "Erreur au démarrage de l'application TALVOR";

void debugLog(std::string_view message) { g_debug("%.*s", static_cast<int>(message.size()), message.data()); }

int run(bool automation) {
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
  partage::OptionsRuntime optionsPartage;
  optionsPartage.dossierDonneesLocales = donneesLocales;
  partage::WifiRuntime runtime(optionsPartage);

  // 2. The command table: every command the page can call.
  CommandTable table;
  registerPageCommands(table, *platform, runtime, pagePartage);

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
    auto context = createWebContext(*donneesLocales / std::string(config->identite.identifiant));
    scheme.registerOn(context.get());
    MainWindow window(*config, context.get(), bridge, automation);
    if (automation) automationHooks.enable(context.get(), window.view());
    window.show();
    // 5. Until the window is closed.
    gtk_main();
  } catch (const std::exception& e) {
    std::cerr << kErreurDemarrage << " : " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  g_set_prgname("talvor-velisa");
  g_set_application_name("TALVOR Velisa Pro");
  if (!gtk_init_check(&argc, &argv)) {
    std::cerr << kErreurDemarrage << " : affichage graphique indisponible\n";
    return 1;
  }
  bool automation = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) {
      automation = true;
    } else {
      std::cerr << "talvor-velisa : option inconnue « " << argv[i] << " » (seule --automation existe)\n";
      return 2;
    }
  }
  return run(automation);
}
