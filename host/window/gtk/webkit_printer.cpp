/*
 * Prints HTML requests one at a time through an offscreen web view. imprimer() queues a request,
 * and suivante() loads the next one into a fresh view with scripts off. The finished load plans
 * lancer(), which prints either straight to a numbered .pdf.part file in the configured folder or
 * after the system dialog. The operation's end, its failure or the web process dying plans
 * terminer(), which renames the partial file, frees the view and moves on. Steps after a signal
 * run from one idle source at a time, and fini_ makes only the first end of a job count.
 */
#include "window/gtk/webkit_printer.hpp"

#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "files/file_names.hpp"
#include "window/gtk/print_dialog.hpp"

namespace talvor::fenetre {

namespace {

// The print page is loaded from a string: its address is this one, and it may go nowhere else.
constexpr const char* kAdressePage = "about:blank";

// Each job starts from A4 with the request's orientation and one margin in millimetres on all four
// sides; a shown dialog may change any of these.
GObjectPtr<GtkPageSetup> miseEnPageA4(const DemandeImpression& demande) {
  auto page = adopt(gtk_page_setup_new());
  GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size(page.get(), a4);
  // The page setup keeps its own copy of the paper size, so the local one is freed at once.
  gtk_paper_size_free(a4);
  gtk_page_setup_set_orientation(page.get(),
                                 demande.paysage ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
  const double marge = demande.margeMm;
  gtk_page_setup_set_top_margin(page.get(), marge, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(page.get(), marge, GTK_UNIT_MM);
  gtk_page_setup_set_left_margin(page.get(), marge, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(page.get(), marge, GTK_UNIT_MM);
  return page;
}

GObjectPtr<GtkPrintSettings> reglagesFichierPdf(const std::filesystem::path& fichier) {
  auto reglages = adopt(gtk_print_settings_new());
  GCharPtr uri(g_filename_to_uri(fichier.c_str(), nullptr, nullptr));
  // GTK's own "print to file" printer: what the dialog offers as "Imprimer dans un fichier".
  gtk_print_settings_set_printer(reglages.get(), "Print to File");
  // The output setting takes a file URI, hence the conversion from the path above.
  gtk_print_settings_set(reglages.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  gtk_print_settings_set(reglages.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  return reglages;
}

}  // namespace

ImprimanteWebKit::ImprimanteWebKit(std::optional<std::filesystem::path> dossierPdf)
    : dossierPdf_(std::move(dossierPdf)) {}

ImprimanteWebKit::~ImprimanteWebKit() {
  if (etapePlanifiee_) g_source_remove(etapePlanifiee_);
  liberer();
}

void ImprimanteWebKit::imprimer(DemandeImpression demande) {
  attente_.push_back(std::move(demande));
  // A request that arrives while a job runs or a step is planned only waits; terminer() reaches it
  // through suivante().
  if (!occupe_ && !etapePlanifiee_) planifier(&ImprimanteWebKit::suivante);
}

void ImprimanteWebKit::planifier(Etape etape) {
  // Only one step is planned at a time: a new plan replaces a pending one.
  if (etapePlanifiee_) g_source_remove(etapePlanifiee_);
  etape_ = etape;
  etapePlanifiee_ = g_idle_add(
      [](gpointer self) -> gboolean {
        auto* imprimante = static_cast<ImprimanteWebKit*>(self);
        // Cleared before the step runs, so the step itself can plan the next one.
        imprimante->etapePlanifiee_ = 0;
        (imprimante->*(imprimante->etape_))();
        return G_SOURCE_REMOVE;
      },
      this);
}

void ImprimanteWebKit::suivante() {
  if (occupe_ || attente_.empty()) return;
  occupe_ = true;
  chargementEchoue_ = false;
  fini_ = false;
  courante_ = std::move(attente_.front());
  attente_.pop_front();

  // One ephemeral context serves every print view, made on first use and kept apart from the main
  // view's persistent data.
  if (!contexte_) contexte_ = adopt(webkit_web_context_new_ephemeral());
  auto settings = adopt(webkit_settings_new());
  // The print page is styles and images only; nothing in it may run.
  webkit_settings_set_enable_javascript(settings.get(), FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
  GtkWidget* vue = GTK_WIDGET(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte_.get(), "settings", settings.get(), nullptr));
  // Sunk and owned by vue_, since this view is never placed in a window.
  vue_.reset(WEBKIT_WEB_VIEW(g_object_ref_sink(vue)));
  g_signal_connect(vue_.get(), "load-changed", G_CALLBACK(&ImprimanteWebKit::onLoadChanged), this);
  g_signal_connect(vue_.get(), "load-failed", G_CALLBACK(&ImprimanteWebKit::onLoadFailed), this);
  g_signal_connect(vue_.get(), "decide-policy", G_CALLBACK(&ImprimanteWebKit::onDecidePolicy), this);
  g_signal_connect(vue_.get(), "web-process-terminated", G_CALLBACK(&ImprimanteWebKit::onWebProcessTerminated), this);
  // Nothing the page names is fetched: a print must not reach the network nor the disk.
  webkit_web_view_load_html(vue_.get(), avecPolitiqueImpression(courante_.html).c_str(), nullptr);
}

void ImprimanteWebKit::lancer() {
  if (!vue_) return;
  auto page = miseEnPageA4(courante_);
  GObjectPtr<GtkPrintSettings> reglages;
  if (dossierPdf_) {
    std::error_code erreur;
    std::filesystem::create_directories(*dossierPdf_, erreur);
    char numero[16];
    // Each job takes the next counter value, zero-padded to three digits, before the cleaned task
    // name, so successive files sort in print order.
    std::snprintf(numero, sizeof numero, "%03u-", ++compteur_);
    const std::string nom = numero + nettoyerNomFichier(courante_.nomTache, "document");
    fichierFinal_ = *dossierPdf_ / (nom + ".pdf");
    // The job writes to the .part file; terminer() renames it to .pdf when the job ends, and
    // abandonner() deletes it.
    fichierPartiel_ = *dossierPdf_ / (nom + ".pdf.part");
    reglages = reglagesFichierPdf(fichierPartiel_);
  } else {
    // The dialog runs a nested main loop: the job's end waits for it to close (see terminer()).
    dialogueOuvert_ = true;
    // The dialog starts from the settings chosen for the previous job, when there was one.
    auto choix = demanderImpression(parent_, page.get(), reglages_.get());
    dialogueOuvert_ = false;
    // Cancelling ends the job without printing, and so does fini_ being set during the dialog's
    // nested loop, for example by the web process ending.
    if (!choix || fini_) {
      fini_ = true;
      planifier(&ImprimanteWebKit::terminer);
      return;
    }
    // An extra reference keeps these settings for the next dialog, while the moved one goes to the
    // operation.
    reglages_ = retain(choix->reglages.get());
    reglages = std::move(choix->reglages);
    page = std::move(choix->page);
  }
  // The engine's own printing of the view's only frame: the print page, and nothing else.
  operation_ = adopt(webkit_print_operation_new(vue_.get()));
  webkit_print_operation_set_page_setup(operation_.get(), page.get());
  webkit_print_operation_set_print_settings(operation_.get(), reglages.get());
  g_signal_connect(operation_.get(), "finished", G_CALLBACK(&ImprimanteWebKit::onFinished), this);
  g_signal_connect(operation_.get(), "failed", G_CALLBACK(&ImprimanteWebKit::onFailed), this);
  webkit_print_operation_print(operation_.get());
}

void ImprimanteWebKit::terminer() {
  if (dialogueOuvert_) return;  // lancer() plans it again once the dialog is closed
  if (!fichierPartiel_.empty()) {
    std::error_code erreur;
    // A failed rename is only logged, and the partial file is left where it is.
    std::filesystem::rename(fichierPartiel_, fichierFinal_, erreur);
    if (erreur) g_warning("Impression impossible : %s : %s", fichierFinal_.c_str(), erreur.message().c_str());
  }
  fichierPartiel_.clear();
  fichierFinal_.clear();
  liberer();
  occupe_ = false;
  // Goes straight on to the next queued request, if there is one.
  suivante();
}

void ImprimanteWebKit::abandonner(const char* raison) {
  g_warning("Impression impossible : %s", raison);
  if (!fichierPartiel_.empty()) {
    std::error_code erreur;
    std::filesystem::remove(fichierPartiel_, erreur);
    fichierPartiel_.clear();
  }
  fini_ = true;
  planifier(&ImprimanteWebKit::terminer);
}

void ImprimanteWebKit::liberer() {
  if (operation_) g_signal_handlers_disconnect_by_data(operation_.get(), this);
  if (vue_) g_signal_handlers_disconnect_by_data(vue_.get(), this);
  operation_.reset();
  // Handlers are disconnected first so no signal reaches this object, then the view is destroyed
  // explicitly before its last reference goes.
  if (vue_) gtk_widget_destroy(GTK_WIDGET(vue_.get()));
  vue_.reset();
}

void ImprimanteWebKit::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* imprimante = static_cast<ImprimanteWebKit*>(self);
  // Only a finished load starts printing, and only before an operation exists and while the job
  // has not ended.
  if (event != WEBKIT_LOAD_FINISHED || imprimante->operation_ || imprimante->fini_) return;
  if (imprimante->chargementEchoue_) {
    imprimante->abandonner("la page à imprimer ne s'est pas chargée");
    return;
  }
  imprimante->planifier(&ImprimanteWebKit::lancer);
}

gboolean ImprimanteWebKit::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self) {
  auto* imprimante = static_cast<ImprimanteWebKit*>(self);
  imprimante->chargementEchoue_ = true;
  g_warning("Page à imprimer : %s", error ? error->message : "échec du chargement");
  return TRUE;  // no error page: nothing is printed
}

// The print page is the only thing its view ever shows: no link, no form, no new window.
gboolean ImprimanteWebKit::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                          gpointer) {
  // Responses are left to WebKit's default handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Only navigation to the print page's own address passes; every other navigation and every
    // new-window request is ignored.
    if (uri && std::string(uri) == kAdressePage) return FALSE;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void ImprimanteWebKit::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  auto* imprimante = static_cast<ImprimanteWebKit*>(self);
  if (!imprimante->fini_) imprimante->abandonner("le moteur d'affichage de l'impression s'est arrêté");
}

void ImprimanteWebKit::onFinished(WebKitPrintOperation*, gpointer self) {
  auto* imprimante = static_cast<ImprimanteWebKit*>(self);
  // Once the job has ended, later signals from its operation are ignored.
  if (imprimante->fini_) return;
  imprimante->fini_ = true;
  imprimante->planifier(&ImprimanteWebKit::terminer);
}

void ImprimanteWebKit::onFailed(WebKitPrintOperation*, GError* error, gpointer self) {
  auto* imprimante = static_cast<ImprimanteWebKit*>(self);
  if (imprimante->fini_) return;
  imprimante->abandonner(error ? error->message : "erreur inconnue");
}

}  // namespace talvor::fenetre
