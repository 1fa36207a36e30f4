// The window's neutral face: what start-up and the commands ask of the desktop window, with no
// toolkit in sight. The one implementation (GTK + WebKitGTK) lives in window/gtk/.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app_identity.hpp"
#include "window/app_config.hpp"
#include "window/impression_commande.hpp"

namespace talvor {
class CommandTable;
}

namespace talvor::fenetre {

struct ParametresFenetre {
  const AppConfig& config;               // title, sizes, the page's files and their policy
  const CommandTable& commandes;         // what the page's bridge calls; must outlive the window
  std::filesystem::path dossierDonnees;  // the web view's storage (IndexedDB, localStorage)
  bool automation = false;               // WebDriver may drive the window (end-to-end tests)
  // Automation only: print pages are written there as PDF files instead of opening the dialog.
  std::optional<std::filesystem::path> dossierImpression;
};

// The one window and its web view. Everything runs on the thread that created it.
class Fenetre {
 public:
  virtual ~Fenetre() = default;

  // Prints the pages the page hands over; lives as long as the window.
  virtual ImprimantePage& imprimante() = 0;
  // Loads `adresse` (the asset origin) in the view; the bridge answers only that origin.
  virtual void chargerPage(const std::string& adresse) = 0;
  // Runs `script` in the page's main frame, without waiting for its result.
  virtual void evaluerScript(const std::string& script) = 0;
  // Runs scripts in the page from any thread: each is posted to the main loop. The function stays
  // safe to call once the window is gone; it then does nothing.
  using PosteScripts = std::function<void(std::string script)>;
  virtual PosteScripts posteScripts() = 0;
  // Brings the window to the front for a later launch, with that launch's startup token.
  virtual void presenter(const std::string& jeton) = 0;
  // Shows the window once the page has arrived and returns when it is closed.
  virtual void executer() = 0;
  // Closes the window, as its close button does: executer() returns.
  virtual void fermer() = 0;
};

// Starts the desktop toolkit, which takes its own options out of argc/argv. Returns this launch's
// startup notification id or activation token (empty when none), or nullopt without a display.
std::optional<std::string> demarrerAffichage(int& argc, char**& argv, const AppIdentity& identite);

// Throws std::runtime_error when the window or its web view cannot be created.
std::unique_ptr<Fenetre> creerFenetre(const ParametresFenetre& parametres);

// The toolkit's debug log (shown with G_MESSAGES_DEBUG=all).
void journalDebogage(std::string_view message);

}  // namespace talvor::fenetre
