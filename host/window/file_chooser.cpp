/*
 * Chooses the folder file choosers open in: Documents joined with the cleaned application name
 * when that is a directory, otherwise Documents itself. An error while checking counts as absent.
 */
#include "window/file_chooser.hpp"

#include <string>
#include <system_error>

#include "files/file_names.hpp"
#include "platform/folders.hpp"

namespace talvor::fenetre {

std::filesystem::path dossierChoixFichiers(std::string_view nomApplication) {
  const std::filesystem::path documents = plateforme::documentsFolder();
  const std::filesystem::path application = documents / nettoyerNomFichier(std::string(nomApplication), "TALVOR");
  std::error_code ec;
  if (std::filesystem::is_directory(application, ec)) return application;
  return documents;
}

}  // namespace talvor::fenetre
