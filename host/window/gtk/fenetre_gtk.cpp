// The face's GTK + WebKitGTK implementation: the web context, the asset origin, the bridge, the
// printer and the window, put together in the order WebKit needs them.
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "window/fenetre.hpp"
#include "window/gtk/asset_scheme.hpp"
#include "window/gtk/automation.hpp"
#include "window/gtk/bridge_host.hpp"
#include "window/gtk/main_window.hpp"
#include "window/gtk/web_context.hpp"
#include "window/gtk/webkit_printer.hpp"

namespace talvor::fenetre {

namespace {

// The window a posted script is for; gone when the window is.
struct CibleScripts {
  MainWindow* fenetre;
};

struct ScriptPoste {
  std::weak_ptr<CibleScripts> cible;
  std::string script;
};

// Any thread. The window lives and dies on the main loop, where the script runs: there the weak
// reference says safely whether it still exists.
void posterScript(std::weak_ptr<CibleScripts> cible, std::string script) {
  auto poste = std::make_unique<ScriptPoste>(ScriptPoste{std::move(cible), std::move(script)});
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer p) -> gboolean {
        const auto* s = static_cast<ScriptPoste*>(p);
        if (auto c = s->cible.lock()) c->fenetre->evaluer(s->script);
        return G_SOURCE_REMOVE;
      },
      poste.release(), [](gpointer p) { std::unique_ptr<ScriptPoste>(static_cast<ScriptPoste*>(p)).reset(); });
}

class FenetreGtk final : public Fenetre {
 public:
  explicit FenetreGtk(const ParametresFenetre& p)
      : imprimante_(p.dossierImpression),
        bridge_(p.commandes),
        schema_(*p.config.assets, p.config.politiqueSecurite),
        automation_(p.config.identite),
        contexte_(createWebContext(p.dossierDonnees)) {
    schema_.registerOn(contexte_.get());
    fenetre_.emplace(p.config, contexte_.get(), bridge_, p.automation);
    imprimante_.setParent(fenetre_->window());
    if (p.automation) automation_.enable(contexte_.get(), fenetre_->view());
    cible_ = std::make_shared<CibleScripts>(CibleScripts{&*fenetre_});
  }

  ImprimantePage& imprimante() override { return imprimante_; }
  void chargerPage(const std::string& adresse) override { fenetre_->charger(adresse); }
  void evaluerScript(const std::string& script) override { fenetre_->evaluer(script); }
  PosteScripts posteScripts() override {
    return
        [cible = std::weak_ptr<CibleScripts>(cible_)](std::string script) { posterScript(cible, std::move(script)); };
  }
  void presenter(const std::string& jeton) override { fenetre_->presenter(jeton); }
  void executer() override {
    fenetre_->show();
    gtk_main();
  }
  void fermer() override { fenetre_->fermer(); }

 private:
  // Destroyed in reverse: the window and its view first, the bridge's workers joined before the
  // printer the commands print with goes.
  ImprimanteWebKit imprimante_;
  BridgeHost bridge_;
  AssetScheme schema_;
  Automation automation_;
  GObjectPtr<WebKitWebContext> contexte_;
  std::optional<MainWindow> fenetre_;
  // Last: gone first, before the window it names.
  std::shared_ptr<CibleScripts> cible_;
};

// The launch's startup notification id (X11) or activation token (Wayland), read before GTK takes
// it out of the environment: a second start hands it to the window it raises.
std::string jetonLancement() {
  for (const char* variable : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
    if (const char* jeton = g_getenv(variable); jeton && *jeton) return jeton;
  return {};
}

}  // namespace

std::optional<std::string> demarrerAffichage(int& argc, char**& argv, const AppIdentity& identite) {
  const std::string identifiant(identite.identifiant), nom(identite.nomProduit);
  // The window's application id (Wayland) and class (X11) are the identifier, as the name of the
  // desktop entry and its StartupWMClass: the launcher shows the program's icon and groups its window.
  g_set_prgname(identifiant.c_str());
  g_set_application_name(nom.c_str());
  std::string jeton = jetonLancement();
  if (!gtk_init_check(&argc, &argv)) return std::nullopt;
  gdk_set_program_class(identifiant.c_str());
  return jeton;
}

std::unique_ptr<Fenetre> creerFenetre(const ParametresFenetre& parametres) {
  return std::make_unique<FenetreGtk>(parametres);
}

void journalDebogage(std::string_view message) { g_debug("%.*s", static_cast<int>(message.size()), message.data()); }

}  // namespace talvor::fenetre
