// Prints the page's print pages through the web engine's own printing. Each page is loaded into a
// view of its own, outside the window, so that only the document reaches the paper: printing the
// frame the page writes it into would print the window's main frame instead.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <deque>
#include <filesystem>
#include <optional>

#include "window/gtk/gobject_ptr.hpp"
#include "window/impression_commande.hpp"

namespace talvor::fenetre {

class ImprimanteWebKit final : public ImprimantePage {
 public:
  // Without `dossierPdf` each page opens the system print dialog. With it (automation only: the
  // end-to-end tests), each page is written there as "<n>-<job name>.pdf" instead, the file
  // appearing under its final name only once complete.
  explicit ImprimanteWebKit(std::optional<std::filesystem::path> dossierPdf = std::nullopt);
  ~ImprimanteWebKit() override;
  ImprimanteWebKit(const ImprimanteWebKit&) = delete;
  ImprimanteWebKit& operator=(const ImprimanteWebKit&) = delete;

  // The window the print dialog belongs to.
  void setParent(GtkWindow* parent) { parent_ = parent; }

  // Pages are printed one after the other, in the order asked.
  void imprimer(DemandeImpression demande) override;

  // True while a page waits or is being printed.
  bool enCours() const { return occupe_ || !attente_.empty() || etapePlanifiee_ != 0; }

 private:
  using Etape = void (ImprimanteWebKit::*)();
  void planifier(Etape etape);  // runs `etape` from the main loop, outside any WebKit signal
  void suivante();
  void lancer();
  void terminer();
  void abandonner(const char* raison);

  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);
  static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);
  static void onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  static void onFinished(WebKitPrintOperation* operation, gpointer self);
  static void onFailed(WebKitPrintOperation* operation, GError* error, gpointer self);

  void liberer();  // disconnects and drops the current view and operation

  const std::optional<std::filesystem::path> dossierPdf_;
  GtkWindow* parent_ = nullptr;
  std::deque<DemandeImpression> attente_;
  unsigned compteur_ = 0;

  // The job being printed, if any.
  bool occupe_ = false;
  bool chargementEchoue_ = false;
  bool fini_ = false;
  bool dialogueOuvert_ = false;
  DemandeImpression courante_;
  std::filesystem::path fichierPartiel_, fichierFinal_;
  GObjectPtr<WebKitWebContext> contexte_;  // ephemeral: print pages leave nothing on disk
  GObjectPtr<WebKitWebView> vue_;
  GObjectPtr<WebKitPrintOperation> operation_;
  GObjectPtr<GtkPrintSettings> reglages_;  // the dialog's last choices (printer, copies…), kept for the next page
  guint etapePlanifiee_ = 0;
  Etape etape_ = nullptr;
};

}  // namespace talvor::fenetre
