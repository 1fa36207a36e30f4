/*
 * Saves a document the page produced under the user's Documents folder. Both names are cleaned,
 * the base64 content is decoded and the folder is created. The bytes are then written atomically
 * and, on request, a file of an allowed type is opened.
 */
#include "local_files.hpp"

#include <system_error>

#include "base64.hpp"
#include "file_names.hpp"
#include "platform/atomic_file.hpp"
#include "platform/folders.hpp"
#include "platform/platform.hpp"
#include "text/ascii.hpp"

namespace talvor {

bool ouvrableApresEnregistrement(const std::filesystem::path& fichier) {
  // Lower-casing makes "REPORT.PDF" qualify; only the last extension counts, so "x.pdf.sh" is
  // refused.
  const std::string extension = texte::lowerAscii(fichier.extension().string());
  return extension == ".pdf" || extension == ".csv" || extension == ".json";
}

ResultatEnregistrement enregistrerFichierLocal(plateforme::Platform& platform, const DemandeEnregistrement& demande) {
  const std::string dossier = nettoyerNomFichier(demande.dossierApp, "TALVOR");
  const std::string nom = nettoyerNomFichier(demande.nomFichier, "document-talvor.pdf");

  // Decoding comes before any disk work, so invalid content leaves no new folder behind.
  auto contenu = decoderBase64(demande.contenuBase64);
  if (!contenu) return std::string("Caractère base64 invalide");

  const std::filesystem::path cible = plateforme::documentsFolder() / dossier;
  std::error_code ec;
  std::filesystem::create_directories(cible, ec);
  if (ec) return "Création dossier impossible : " + ec.message();

  // nom is one component holding no "/" or "..", so chemin stays inside cible.
  const std::filesystem::path chemin = cible / nom;
  // A replaced document keeps its permissions; a new one is readable like the user's other files.
  if (std::string erreur =
          plateforme::writeFileAtomically(chemin, *contenu, plateforme::FileAccess::KeepReplacedOrRead);
      !erreur.empty())
    return "Écriture fichier impossible : " + erreur;

  // Opening is a courtesy: the file is saved whatever happens here.
  if (demande.ouvrirApres && ouvrableApresEnregistrement(chemin))
    (void)platform.openWithDefaultHandler(chemin.string());
  return chemin;
}

}  // namespace talvor
