// What survives a restart of the host: sessions, applied operation identifiers and revision in
// wifi_state.json, and the accepted changes not yet drained in wifi_queue.json, both in
// <local app data>/TALVOR/<package folder>/.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "wifi_state.hpp"

namespace talvor::partage {

// The folder of the state files for the current package identifier; none without local app data.
std::optional<std::filesystem::path> dossierEtat(const EtatPartage& etat,
                                                 const std::optional<std::filesystem::path>& donneesLocales);

// Writes wifi_state.json (exactly its three keys). Errors are ignored: memory stays authoritative.
void enregistrerEtatWifi(const ContexteEtat& ctx);
// Writes wifi_queue.json whole with what waits for the owner's drain: the accepted changes, and
// the account and invitation lists when changed on the server. One JSON line:
// {"mutations": [...], "comptes_maj": [...] or null, "invitations_maj": [...] or null}.
void enregistrerFileMutations(const ContexteEtat& ctx);
// Appends the changes accepted since the last write to wifi_queue.json, one JSON line each (the
// file is written whole instead when it has to be).
void journaliserMutations(const ContexteEtat& ctx);

// The content of wifi_queue.json: a whole queue line followed by appended change lines. Lines
// that do not parse (cut by a crash) are skipped; a file whose first readable line is neither
// a queue nor a change is foreign: nullopt.
struct FileLue {
  std::vector<Json> mutations;
  std::optional<Json> comptes;      // comptes_maj, when a list
  std::optional<Json> invitations;  // invitations_maj, when a list
};
std::optional<FileLue> lireFileMutations(std::string_view octets);

// At start: keeps the stored sessions neither revoked nor expired, the stored operation
// identifiers and a larger stored revision; adds the stored undrained changes missing from the
// queue and replays them on the tables, and takes back undrained account and invitation lists.
// Missing, unreadable or foreign files restore nothing.
void restaurerEtatWifi(const ContexteEtat& ctx);

}  // namespace talvor::partage
