#include "window/gtk/print_dialog.hpp"

#include <gtk/gtkunixprint.h>

namespace talvor::fenetre {

std::optional<ChoixImpression> demanderImpression(GtkWindow* parent, GtkPageSetup* page, GtkPrintSettings* precedents) {
  GtkWidget* widget = gtk_print_unix_dialog_new(nullptr, parent);
  g_object_ref_sink(widget);
  GObjectPtr<GtkWidget> garde(widget);
  GtkPrintUnixDialog* dialogue = GTK_PRINT_UNIX_DIALOG(widget);
  gtk_window_set_modal(GTK_WINDOW(widget), TRUE);
  gtk_print_unix_dialog_set_embed_page_setup(dialogue, TRUE);
  gtk_print_unix_dialog_set_page_setup(dialogue, page);
  if (precedents) gtk_print_unix_dialog_set_settings(dialogue, precedents);
  // What the web engine's printing honours itself.
  gtk_print_unix_dialog_set_manual_capabilities(
      dialogue, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES |
                                                  GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_REVERSE |
                                                  GTK_PRINT_CAPABILITY_SCALE | GTK_PRINT_CAPABILITY_GENERATE_PDF));
  const gint reponse = gtk_dialog_run(GTK_DIALOG(widget));
  gtk_widget_hide(widget);
  if (reponse != GTK_RESPONSE_OK) {
    gtk_widget_destroy(widget);
    return std::nullopt;
  }
  ChoixImpression choix{adopt(gtk_print_unix_dialog_get_settings(dialogue)),
                        retain(gtk_print_unix_dialog_get_page_setup(dialogue))};
  // GTK's "print to file" printer leaves the format unset when it offers only PDF; the engine then
  // lays out a landscape page wrongly (a blank sheet). Say it.
  GtkPrinter* imprimante = gtk_print_unix_dialog_get_selected_printer(dialogue);
  if (imprimante && gtk_printer_is_virtual(imprimante) &&
      !gtk_print_settings_get(choix.reglages.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT))
    gtk_print_settings_set(choix.reglages.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_widget_destroy(widget);
  return choix;
}

}  // namespace talvor::fenetre
