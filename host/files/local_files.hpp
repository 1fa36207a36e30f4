// Saving a document the page produced into the user's Documents folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace talvor::plateforme {
class Platform;
}

namespace talvor {

struct DemandeEnregistrement {
  std::string dossierApp;
  std::string nomFichier;
  std::string contenuBase64;
  bool ouvrirApres = false;
};

// The full path written, or the French error text.
using ResultatEnregistrement = std::variant<std::filesystem::path, std::string>;

// Whether a saved file may be handed to the system's default handler: only the document types the
// page saves (PDF, CSV, JSON backups and sync packages), never a program, script or launcher.
bool ouvrableApresEnregistrement(const std::filesystem::path& fichier);

// Both names go through nettoyerNomFichier, so nothing is ever written outside
// Documents/<dossier>. The file is replaced whole or not at all. `ouvrirApres` opens it only when
// ouvrableApresEnregistrement allows it; the save succeeds either way.
ResultatEnregistrement enregistrerFichierLocal(plateforme::Platform& platform, const DemandeEnregistrement& demande);

}  // namespace talvor
