// What survives a restart of the host: sessions, applied operation identifiers and revision in
// wifi_state.json, and the accepted changes not yet drained in wifi_queue.json, both in
// <local app data>/TALVOR/<package folder>/.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

// The folder of the state files for the current package identifier; none without local app data.
std::optional<std::filesystem::path> dossierEtat(const EtatPartage& etat,
                                                 const std::optional<std::filesystem::path>& donneesLocales);

// Writes wifi_state.json (exactly its three keys), after any queue write still due. Errors are
// ignored: memory stays authoritative, and the file is written whole next time.
void enregistrerEtatWifi(const ContexteEtat& ctx);
// Writes wifi_queue.json whole with what the owner has not confirmed: a first line
// {"changements": {...}, "comptes_a_remettre": bool, "invitations_a_remettre": bool} with the
// server-side account and invitation changes, then one line per change, those handed over at the
// last drain as {"remise": change}.
void enregistrerFileMutations(const ContexteEtat& ctx);
// Appends the changes accepted since the last write to wifi_queue.json, one JSON line each (the
// file is written whole instead when it has to be).
void journaliserMutations(const ContexteEtat& ctx);

// The content of wifi_queue.json: its first line, then change lines (also the one-line form of
// older versions). Lines that do not parse (cut by a crash) are skipped; a file whose first
// readable line is neither a queue nor a change is foreign: nullopt.
struct FileLue {
  std::vector<Json> mutations;      // those handed over first, in their order
  std::optional<Json> changements;  // server-side account and invitation changes
  std::optional<Json> comptes;      // older form: comptes_maj, when a list
  std::optional<Json> invitations;  // older form: invitations_maj, when a list
};
std::optional<FileLue> lireFileMutations(std::string_view octets);

// At start, after the owner's snapshot is installed: keeps the stored sessions neither revoked nor
// expired (nor of an account now inactive or gone), the stored operation identifiers and a larger
// stored revision; adds the stored changes the owner has not confirmed and does not already hold
// to the queue and replays them on the tables, and lays the server-side account and invitation
// changes over the owner's lists. Missing, unreadable or foreign files restore nothing.
void restaurerEtatWifi(const ContexteEtat& ctx);

}  // namespace talvor::partage
