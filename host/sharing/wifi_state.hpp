// The sharing server's shared state: everything behind the runtime's one lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "json_fields.hpp"
#include "table_index.hpp"

namespace talvor::partage {

// One accepted change waiting for the owner's drain, with its text kept for the queue file.
struct MutationEnFile {
  Json valeur;
  std::string texte;
};

// What the queue file on disk holds: after a whole write, the first `mutationsEcrites` of the
// queue; later accepted changes are appended to it as lines.
struct FileSurDisque {
  std::filesystem::path chemin;  // empty: nothing known on disk, the next write is whole
  std::size_t mutationsEcrites = 0;
  bool aReecrire = true;  // drained, restored or pending lists changed: the next write is whole
};

struct EtatPartage {
  std::string app_nom = "TALVOR";
  std::string app_version = "1.2.0";
  std::string identifiant_paquet = "com.talvor.app";
  Json comptes = Json::array();
  Json invitations = Json::array();
  Json tombstones = Json::array();
  Json sessions = Json::array();
  std::vector<MutationEnFile> mutations;
  std::vector<std::string> applied_op_uuids;
  std::string ip = "127.0.0.1";
  Json structure = nullptr;
  Json tables = Json::object();
  std::uint64_t revision = 0;
  std::uint16_t port = 47820;
  bool comptes_maj_en_attente = false;
  bool invitations_maj_en_attente = false;

  // `"structure":…,"tables":…,"tombstones":…` as last serialised; reset by every change of those.
  std::optional<std::string> donneesPartageesTexte;
  IndexTables indexTables;
  IndexMarqueurs indexMarqueurs;
  FileSurDisque fileSurDisque;
};

class EcrivainFichiers;

// What one command or request works with while it holds the lock.
struct ContexteEtat {
  EtatPartage& etat;
  std::int64_t maintenant;
  const std::optional<std::filesystem::path>& dossierDonneesLocales;
  // With a writer, files are written after the lock is released (then wait for `generation`);
  // without one, at once.
  EcrivainFichiers* ecrivain = nullptr;
  mutable std::uint64_t generation = 0;
};

}  // namespace talvor::partage
