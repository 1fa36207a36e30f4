/*
 * Answers WebKit's file-chooser requests with a GTK native chooser. ouvrirChoix builds the dialog
 * from the request's multiple-selection flag and MIME filter, and opens it in dossierChoixFichiers
 * for the application name. It stores a reference to the request as the dialog's object data and
 * returns TRUE, so WebKit shows no chooser of its own. repondre then selects the chosen files or
 * cancels the request, and drops the dialog, whose data release frees the request.
 */
#include "window/gtk/file_chooser_gtk.hpp"

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "window/file_chooser.hpp"

namespace talvor::fenetre {

namespace {

constexpr const char* kDemande = "talvor-demande";

// The chooser holds the request (object data) until it answers, then lets go of itself.
void repondre(GtkNativeDialog* dialogue, gint reponse, gpointer) {
  auto* demande = static_cast<WebKitFileChooserRequest*>(g_object_get_data(G_OBJECT(dialogue), kDemande));
  if (reponse == GTK_RESPONSE_ACCEPT) {
    GSList* noms = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialogue));
    std::vector<const gchar*> fichiers;
    // Collected into a null-terminated array, as webkit_file_chooser_request_select_files takes;
    // the strings stay owned by the list, which is freed only after the request has been answered.
    for (GSList* n = noms; n; n = n->next) fichiers.push_back(static_cast<const gchar*>(n->data));
    fichiers.push_back(nullptr);
    // A size of one means the array holds only the terminator, so no file was chosen and the
    // request is cancelled instead.
    if (fichiers.size() > 1)
      webkit_file_chooser_request_select_files(demande, fichiers.data());
    else
      webkit_file_chooser_request_cancel(demande);
    g_slist_free_full(noms, g_free);
  } else {
    webkit_file_chooser_request_cancel(demande);
  }
  // Drops the reference the native dialog was created with, which also releases the request
  // reference held as its data.
  g_object_unref(dialogue);
}

gboolean ouvrirChoix(WebKitWebView* vue, WebKitFileChooserRequest* demande, gpointer donnees) {
  const auto* nom = static_cast<const std::string_view*>(donnees);
  GtkWidget* fenetre = gtk_widget_get_toplevel(GTK_WIDGET(vue));
  GtkFileChooserNative* selecteur =
      gtk_file_chooser_native_new("Choisir un fichier", gtk_widget_is_toplevel(fenetre) ? GTK_WINDOW(fenetre) : nullptr,
                                  GTK_FILE_CHOOSER_ACTION_OPEN, "_Ouvrir", "_Annuler");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(selecteur);
  gtk_file_chooser_set_select_multiple(chooser, webkit_file_chooser_request_get_select_multiple(demande));
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (GtkFileFilter* filtre = webkit_file_chooser_request_get_mime_types_filter(demande)) {
    // The chooser takes a reference of its own; the request keeps its filter.
    g_object_ref(filtre);
    gtk_file_chooser_add_filter(chooser, filtre);
    gtk_file_chooser_set_filter(chooser, filtre);
  }
  const std::string dossier = dossierChoixFichiers(*nom).string();
  gtk_file_chooser_set_current_folder(chooser, dossier.c_str());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(selecteur), TRUE);

  // The request is kept alive by the dialog until the response, since ouvrirChoix returns before
  // the user answers.
  g_object_set_data_full(G_OBJECT(selecteur), kDemande, g_object_ref(demande), g_object_unref);
  g_signal_connect(selecteur, "response", G_CALLBACK(repondre), nullptr);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(selecteur));
  return TRUE;
}

}  // namespace

void installerChoixFichiers(WebKitWebView* view, const std::string_view& nomApplication) {
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(ouvrirChoix), const_cast<std::string_view*>(&nomApplication));
}

}  // namespace talvor::fenetre
