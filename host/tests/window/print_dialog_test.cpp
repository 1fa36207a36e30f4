// The program as users run it: a print page opens the system print dialog, preset to A4 in the
// document's orientation, and what the chosen printer receives is the document alone. GTK's own
// "print to file" printer stands in for a real one; the test answers the dialog as a user would.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "tests/temp_folder.hpp"
#include "window/gtk/webkit_printer.hpp"

namespace {

// What the map hook saw of the print dialog and how the simulated user answers it; each test owns
// one, reached through gDialogue.
struct Dialogue {
  int ouvertures = 0;
  std::string papier;
  GtkPageOrientation orientation = GTK_PAGE_ORIENTATION_PORTRAIT;
  // Stays at -1 until the hook reads the left margin, so a dialog that never opened cannot pass
  // the margin check.
  double margeMm = -1;
  std::string fichier;   // where the user sends the print
  bool annuler = false;  // the user closes the dialog instead
};
// GTK callbacks get no test context, so they reach the running test's Dialogue through this
// pointer; SetUp sets it, TearDown clears it.
Dialogue* gDialogue = nullptr;

// Once GTK has listed its printers, choose "Print to File" and press "Imprimer" (or "Annuler").
gboolean repondre(gpointer widget) {
  auto* dialogue = GTK_PRINT_UNIX_DIALOG(widget);
  GtkPrinter* choisie = gtk_print_unix_dialog_get_selected_printer(dialogue);
  // Cancelling needs no printer, so it is answered at once.
  if (gDialogue->annuler) {
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    return G_SOURCE_REMOVE;
  }
  // Printers are listed asynchronously; until the selection lands on the file printer, the 100 ms
  // timeout keeps firing (G_SOURCE_CONTINUE).
  if (!choisie || std::string(gtk_printer_get_name(choisie)) != "Print to File") return G_SOURCE_CONTINUE;
  gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
  return G_SOURCE_REMOVE;
}

// Emission hook on every widget's "map" signal. Returning TRUE keeps it installed for the whole
// suite. Widgets other than the print dialog, and maps outside a test, are ignored.
gboolean surAffichage(GSignalInvocationHint*, guint, const GValue* valeurs, gpointer) {
  GObject* objet = G_OBJECT(g_value_get_object(&valeurs[0]));
  if (!GTK_IS_PRINT_UNIX_DIALOG(objet) || !gDialogue) return TRUE;
  auto* dialogue = GTK_PRINT_UNIX_DIALOG(objet);
  ++gDialogue->ouvertures;
  // Read before the settings are changed, so these are the paper, orientation and margin the
  // printer preset.
  GtkPageSetup* page = gtk_print_unix_dialog_get_page_setup(dialogue);
  gDialogue->papier = gtk_paper_size_get_name(gtk_page_setup_get_paper_size(page));
  gDialogue->orientation = gtk_page_setup_get_orientation(page);
  gDialogue->margeMm = gtk_page_setup_get_left_margin(page, GTK_UNIT_MM);
  // The copy is edited and handed back with the output URI set, so the file printer writes to the
  // test's path; the local reference is then dropped.
  GtkPrintSettings* reglages = gtk_print_settings_copy(gtk_print_unix_dialog_get_settings(dialogue));
  gtk_print_settings_set_printer(reglages, "Print to File");
  gchar* uri = g_filename_to_uri(gDialogue->fichier.c_str(), nullptr, nullptr);
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  gtk_print_unix_dialog_set_settings(dialogue, reglages);
  g_object_unref(reglages);
  // Answering later lets the dialog finish mapping and list its printers first.
  g_timeout_add(100, repondre, objet);
  return TRUE;
}

// Runs a shell command and returns its standard output; a failed popen gives an empty string.
// Callers add 2>&1 so tool errors show in failure messages.
std::string sortie(const std::string& commande) {
  std::unique_ptr<FILE, int (*)(FILE*)> flux(popen(commande.c_str(), "r"), pclose);
  std::string texte;
  std::array<char, 4096> tampon{};
  while (flux && fgets(tampon.data(), tampon.size(), flux.get())) texte += tampon.data();
  return texte;
}

// The heading is lower case in the source and upper case only through the style, so finding
// "MOUVEMENT DE CAISSE" in the PDF shows the stylesheet was applied.
const char* kPage = R"(<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8"><title>Mouvement de caisse</title>
<style>h1 { text-transform: uppercase; }</style></head><body><h1>Mouvement de caisse</h1>
<p><strong>Arrêté le présent document à la somme de :</strong> Vingt-cinq mille francs CFA.</p></body></html>)";

// The dialog callbacks run only inside this loop; it stops once printing ends, or after 60
// seconds.
void attendre(const talvor::fenetre::ImprimanteWebKit& imprimante) {
  const gint64 limite = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;
  while (imprimante.enCours() && g_get_monotonic_time() < limite) g_main_context_iteration(nullptr, TRUE);
}

class PrintDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The hook is added once per suite rather than per test, so it never fires twice for one
    // dialog.
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "affichage graphique indisponible";
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, surAffichage, nullptr, nullptr);
  }
  void SetUp() override { gDialogue = &dialogue; }
  void TearDown() override { gDialogue = nullptr; }
  Dialogue dialogue;
  talvor::essai::TempFolder dossier;
};

TEST_F(PrintDialog, OpensPresetToA4InTheDocumentsOrientationAndPrintsTheDocumentAlone) {
  // Each orientation uses a fresh Dialogue and printer. The margins differ (12 mm portrait, 10 mm
  // landscape), so the check shows the requested margin reached the dialog.
  for (const bool paysage : {false, true}) {
    dialogue = Dialogue{};
    dialogue.fichier = (dossier.path() / (paysage ? "paysage.pdf" : "portrait.pdf")).string();
    talvor::fenetre::ImprimanteWebKit imprimante;
    imprimante.imprimer({kPage, "Mouvement de caisse", paysage, paysage ? 10 : 12});
    attendre(imprimante);

    EXPECT_EQ(dialogue.ouvertures, 1);
    EXPECT_EQ(dialogue.papier, GTK_PAPER_NAME_A4);
    EXPECT_EQ(dialogue.orientation, paysage ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
    EXPECT_DOUBLE_EQ(dialogue.margeMm, paysage ? 10 : 12);
    const std::string info = sortie("pdfinfo '" + dialogue.fichier + "' 2>&1");
    // A4 is 595 x 842 points, and landscape swaps them; a single page shows the printer received
    // the document and nothing more.
    EXPECT_NE(info.find(paysage ? "842 x 595 pts (A4)" : "595 x 842 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    const std::string texte = sortie("pdftotext '" + dialogue.fichier + "' - 2>&1");
    EXPECT_NE(texte.find("MOUVEMENT DE CAISSE"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Arrêté le présent document à la somme de : Vingt-cinq mille francs CFA."), std::string::npos)
        << texte;
  }
}

TEST_F(PrintDialog, ACancelledDialogPrintsNothingAndTheNextPageStillPrints) {
  dialogue.annuler = true;
  dialogue.fichier = (dossier.path() / "annulee.pdf").string();
  talvor::fenetre::ImprimanteWebKit imprimante;
  imprimante.imprimer({kPage, "Mouvement de caisse", false, 12});
  attendre(imprimante);
  EXPECT_EQ(dialogue.ouvertures, 1);
  // The dialog opened, yet no file exists: a cancel prints nothing.
  EXPECT_FALSE(std::filesystem::exists(dialogue.fichier));

  dialogue.annuler = false;
  dialogue.fichier = (dossier.path() / "suivante.pdf").string();
  imprimante.imprimer({kPage, "Mouvement de caisse", false, 12});
  attendre(imprimante);
  // The same printer opens the dialog again after a cancel; the count includes the first opening.
  EXPECT_EQ(dialogue.ouvertures, 2);
  EXPECT_NE(sortie("pdftotext '" + dialogue.fichier + "' - 2>&1").find("MOUVEMENT DE CAISSE"), std::string::npos);
}

}  // namespace
