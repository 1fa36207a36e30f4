// Saving a document the page produced into the user's Documents folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace talvor {

namespace plateforme {
class Platform;
}

struct DemandeEnregistrement {
  std::string dossierApp;
  std::string nomFichier;
  std::string contenuBase64;
  bool ouvrirApres = false;
};

// The full path written, or the French error text.
using ResultatEnregistrement = std::variant<std::filesystem::path, std::string>;

// Both names go through nettoyerNomFichier, so nothing is ever written outside
// Documents/<dossier>. The file is replaced whole or not at all.
ResultatEnregistrement enregistrerFichierLocal(plateforme::Platform& platform, const DemandeEnregistrement& demande);

}  // namespace talvor
