// Drives the headless sharing tool (talvor-serveur-partage) as the owner's page drives the
// server: one JSON command per line on its standard input, one JSON answer per line back.
#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "sharing/tests/socket/processus.hpp"

namespace talvor::partage::essai {

using Json = nlohmann::json;

// Path of the tool: $TALVOR_OUTIL_PARTAGE, else the one built next to these tests.
std::filesystem::path cheminOutilPartage();
bool outilPartageDisponible();

// A command answered {"erreur": ...}.
struct ErreurCommande : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class OutilPartage {
 public:
  // Starts the tool with LOCALAPPDATA set to `localAppData`.
  explicit OutilPartage(const std::filesystem::path& localAppData);
  ~OutilPartage();
  OutilPartage(const OutilPartage&) = delete;
  OutilPartage& operator=(const OutilPartage&) = delete;

  // Sends one command and returns its answer line as JSON ({"resultat": ...} or {"erreur": ...}).
  // Throws std::runtime_error when the tool has gone or stays silent past `delai`.
  Json envoyer(const std::string& commande, const Json& arguments = Json::object(),
               std::chrono::milliseconds delai = std::chrono::seconds(30));

  // The command's result, with a JSON text parsed; throws ErreurCommande on {"erreur": ...}.
  Json resultat(const std::string& commande, const Json& arguments = Json::object());

  // kill -9: no clean-up of any kind in the tool.
  void tuer();
  // End of input, then wait for the tool to leave (killed after a few seconds).
  int fermer();
  pid_t pid() const { return processus_.pid; }

 private:
  std::mutex mutex_;
  Processus processus_;
  std::string tampon_;
  bool termine_ = false;
};

// The result of a command line, as the page would see it: a text holding JSON is parsed.
Json valeurResultat(const Json& ligne);

}  // namespace talvor::partage::essai
