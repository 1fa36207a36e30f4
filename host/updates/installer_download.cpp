/*
 * Runs the update-install command in a fixed order. It checks the request, prepares the updates
 * folder, and clears old temporaries. It then downloads with curl into a temporary beside the
 * final name and verifies that file from disk. Only then does it rename the file into place and
 * open it. Temporaire deletes the temporary on every early return, and each failure becomes a
 * French message constant joined with its detail.
 */
#include "installer_download.hpp"

#include <system_error>

#include "installer_file.hpp"
#include "platform/atomic_file.hpp"
#include "platform/folders.hpp"
#include "platform/platform.hpp"
#include "platform/system.hpp"
#include "text/json_text.hpp"
#include "update_addresses.hpp"
#include "update_messages.hpp"

namespace talvor::maj {

namespace {

// Thirty seconds above curl's own --max-time, so curl normally stops itself and reports why before
// the host kills it.
constexpr std::chrono::seconds kDelaiHote{210};  // curl stops itself after 180
// The body goes to the -o file, so only curl's messages are captured; 1 MiB caps them.
constexpr std::size_t kSortieMax = 1 << 20;      // the body goes to the file: only messages here

// Joins a message prefix and its detail.
std::string texte(std::string_view a, std::string_view b) { return std::string(a).append(b); }

// Removes the temporary download on every way out but the rename.
class Temporaire {
 public:
  explicit Temporaire(std::filesystem::path chemin) : chemin_(std::move(chemin)) {}
  // An empty path means the file was abandoned. Errors are ignored because a destructor has no way
  // to report them.
  ~Temporaire() {
    if (chemin_.empty()) return;
    std::error_code ignore;
    std::filesystem::remove(chemin_, ignore);
  }
  Temporaire(const Temporaire&) = delete;
  Temporaire& operator=(const Temporaire&) = delete;
  const std::filesystem::path& chemin() const { return chemin_; }
  // Once renamed (or removed by the rename's own failure), there is nothing left to remove.
  void abandonner() { chemin_.clear(); }

 private:
  std::filesystem::path chemin_;
};

}  // namespace

std::optional<std::filesystem::path> dossierMisesAJour() {
  auto donnees = plateforme::localAppDataFolder();
  if (!donnees) return std::nullopt;
  // For example, a local data folder D gives D/TALVOR/updates.
  return *donnees / "TALVOR" / "updates";
}

// curl honours --disable only as its first argument, which keeps a configuration file from
// changing these options.
std::vector<std::string> argumentsTelechargement(const std::filesystem::path& destination, std::string_view url) {
  // clang-format off
  return {"--disable", "--proto", "=https",
          "--fail", "--silent", "--show-error", "--location", "--max-time", "180", "--user-agent", "TALVOR-App/2.1",
          "-o", destination.string(), std::string(url)};
  // clang-format on
}

CommandOutcome telechargerEtLancer(const TransportCurl& curl, plateforme::Platform& platform,
                                   const DemandeInstallation& demande) {
  // Both checks run before anything touches the file system, so a refused request leaves no trace.
  if (!estAdresseTelechargementAutorisee(demande.url))
    return CommandOutcome::failure(std::string(kRefusAdresseTelechargement));
  const std::optional<std::string> empreinte = empreinteAttendue(demande.sha256Attendu);
  if (!empreinte) return CommandOutcome::failure(std::string(kEmpreinteAttendueInvalide));

  const auto dossier = dossierMisesAJour();
  if (!dossier) return CommandOutcome::failure(texte(kDossierInaccessible, kDonneesLocalesIntrouvables));
  std::error_code ec;
  // An existing folder is not an error; ec is set only on a real failure.
  std::filesystem::create_directories(*dossier, ec);
  if (ec) return CommandOutcome::failure(texte(kDossierInaccessible, ec.message()));
  const std::filesystem::path chemin = *dossier / nomInstalleur(demande.nomFichier);

  // Downloads cut by a power failure or a killed program leave their temporaries behind.
  plateforme::removeLeftoverTemporaries(chemin);
  auto cree = plateforme::createTemporaryBeside(chemin);
  if (auto* erreur = std::get_if<std::string>(&cree))
    return CommandOutcome::failure(texte(kDossierInaccessible, *erreur));
  // From here on, every return deletes the partial download.
  Temporaire temporaire(std::get<std::filesystem::path>(cree));

  plateforme::ProgramRun run =
      curl.executer(argumentsTelechargement(temporaire.chemin(), demande.url), kDelaiHote, kSortieMax);
  // startError means curl never ran; any other failure, such as a non-zero exit, a timeout or the
  // output cap, is reported as an interrupted download.
  if (run.startError) return CommandOutcome::failure(texte(kTelechargementImpossible, *run.startError));
  if (!run.succeeded()) return CommandOutcome::failure(std::string(kTelechargementInterrompu));

  // Reads back the bytes actually on disk, so the checks cover exactly what would be installed.
  const ControleFichier lu = controlerFichierInstalleur(temporaire.chemin(), *empreinte);
  if (lu.erreurLecture) return CommandOutcome::failure(texte(kLectureImpossible, *lu.erreurLecture));
  switch (lu.controle) {
    case Controle::Invalide:
      return CommandOutcome::failure(std::string(kInstalleurInvalide));
    case Controle::EmpreinteDifferente:
      return CommandOutcome::failure(std::string(kEmpreinteRefusee));
    case Controle::Conforme:
      break;
  }

  std::string erreur = plateforme::replaceWithTemporary(temporaire.chemin(), chemin, plateforme::installerAccess());
  temporaire.abandonner();
  if (!erreur.empty()) return CommandOutcome::failure(texte(kDossierInaccessible, erreur));
  // openInstaller yields an error text only when opening fails.
  if (auto echec = platform.openInstaller(chemin)) return CommandOutcome::failure(texte(kOuvertureImpossible, *echec));

  // The reported sha256 is the computed digest, which at this point equals the expected one.
  return CommandOutcome::success(texte::compactJson(Json{
      {"ok", true}, {"path", chemin.string()}, {"sha256", lu.calculee}, {"message", std::string(kInstalleurLance)}}));
}

}  // namespace talvor::maj
