// The sharing server's shared state: everything behind the runtime's one lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sharing/json_fields.hpp"
#include "sharing/state/change_log.hpp"
#include "sharing/state/failure_throttle.hpp"
#include "sharing/state/table_index.hpp"

namespace talvor::partage {

// One accepted change waiting for the owner's drain, with its text kept for the queue file.
struct MutationEnFile {
  Json valeur;
  std::string texte;
};

// A first access made on the server: the account's credential fields before and after it. Kept
// until the owner's pushed accounts show either (taken, or changed by the owner itself).
struct ChangementCompte {
  Json avant;
  Json apres;
};

// What the queue file on disk holds: after a whole write, the first `mutationsEcrites` of the
// queue; later accepted changes are appended to it as lines.
struct FileSurDisque {
  std::filesystem::path chemin;  // empty: nothing known on disk, the next write is whole
  std::size_t mutationsEcrites = 0;
  bool aReecrire = true;  // drained, restored or pending lists changed: the next write is whole
};

// The owner's data as its last push left it (a whole install, then deltas): what a whole install
// of the same data would start from. The served tables differ from it only where collaborators'
// changes were laid over, and those places are noted.
struct DonneesProprietaire {
  // False until a whole install carried every part (accounts, invitations, tables, markers):
  // without it a delta has nothing to apply to.
  bool complete = false;
  // The revision the last whole install or delta left: a delta must start from it.
  std::optional<std::uint64_t> base;
  Json comptes = Json::array();
  Json invitations = Json::array();
  Json tables = Json::object();
  Json tombstones = Json::array();
  IndexTables indexTables;
  // Records of the served tables that collaborators' changes wrote or removed since those tables
  // were last taken from the owner's: table -> ids.
  std::map<std::string, std::set<std::string>> divergentes;
  // The served markers were changed the same way since they were last taken from the owner's.
  bool tombstonesDivergents = false;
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
  // Handed to the owner by the last drain: kept on disk until the next drain confirms them taken.
  std::vector<MutationEnFile> mutationsRemises;
  std::vector<std::string> applied_op_uuids;
  std::string ip = "127.0.0.1";
  Json structure = nullptr;
  Json tables = Json::object();
  std::uint64_t revision = 0;
  // Every revision handed out stays below the one reserved on disk (see state_file.hpp).
  std::uint64_t revisionReservee = 0;
  std::uint16_t port = 47820;
  // Set when the next drain must hand the account (invitation) list to the owner.
  bool comptes_maj_en_attente = false;
  bool invitations_maj_en_attente = false;
  // Server-side changes laid over every account and invitation list the owner pushes, until the
  // owner's lists show them: by account id, and invitation code -> status.
  std::map<std::string, ChangementCompte> changementsComptes;
  std::map<std::string, std::string> changementsInvitations;

  // `"structure":…,"tables":…,"tombstones":…` as last serialised; reset by every change of those.
  std::optional<std::string> donneesPartageesTexte;
  IndexTables indexTables;
  IndexMarqueurs indexMarqueurs;
  DonneesProprietaire proprietaire;
  // What each recent revision changed, for phones that read only the changes since theirs.
  JournalChangements journal;
  FileSurDisque fileSurDisque;
  // Failed sign-ins and joins, by account and by source address.
  FreinEchecs frein;
  // Package folders whose leftover temporary files were removed (once per process: later, a
  // write of this process could be in progress).
  std::vector<std::filesystem::path> dossiersNettoyes;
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
  // Without a writer: a write failed, so the files of higher rank that depend on it are not written.
  mutable bool echecEcriture = false;
  // The answer must not leave unless the queue file holds what it reports.
  mutable bool exigeDisque = false;
  // A collaborator's change was accepted (the runtime's observer hears of it).
  mutable bool changementAccepte = false;
};

}  // namespace talvor::partage
