// `telecharger_et_lancer_maj_exe`: downloads the installer the page chose into the updates folder,
// checks it and opens it with the system's installer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/command_table.hpp"
#include "curl_transport.hpp"

namespace talvor::plateforme {
class Platform;
}

namespace talvor::maj {

struct DemandeInstallation {
  std::string url;
  std::string nomFichier;
  std::string sha256Attendu;
};

// The updates folder: "TALVOR/updates" under the local data folder; nullopt when there is none.
std::optional<std::filesystem::path> dossierMisesAJour();

// curl's arguments for the download into `destination`: https only, redirects included, no
// configuration file, an HTTP error status fails, 180 seconds at most.
std::vector<std::string> argumentsTelechargement(const std::filesystem::path& destination, std::string_view url);

// The address and the digest are checked before anything runs. curl writes to a temporary name in
// the updates folder; only an installer that passes the size, header and digest checks is renamed
// to its name and handed to the system's installer, so a failed or refused download leaves nothing
// that could be installed. The JSON text {ok, path, sha256, message}, or the French error text.
CommandOutcome telechargerEtLancer(const TransportCurl& curl, plateforme::Platform& platform,
                                   const DemandeInstallation& demande);

}  // namespace talvor::maj
