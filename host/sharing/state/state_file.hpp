// What survives a restart of the host: sessions, applied operation identifiers and revision in
// wifi_state.json, the accepted changes not yet drained in wifi_queue.json, and the revisions
// reserved in wifi_revision.json, all in <local app data>/TALVOR/<package folder>/.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

// The folder of the state files for the current package identifier; none without local app data.
std::optional<std::filesystem::path> dossierEtat(const EtatPartage& etat,
                                                 const std::optional<std::filesystem::path>& donneesLocales);

// wifi_revision.json holds {"revision_reservee": r} while the server runs, every revision handed out
// being below r, or {"revision": r} after a clean end. A start goes on from the larger of it and the
// state file's revision: after a crash (when the state file may lag behind pushes never written),
// no phone then holds a revision the server hands out again for other data; after a clean end the
// numbers go on exactly.
inline constexpr std::uint64_t kRevisionsReservees = 1000;
// Reserved again once fewer are left, well before they run out: reads need not wait for the write.
inline constexpr std::uint64_t kRevisionsRestantesMin = 500;

// After the revision was raised, under the lock: reserves further revisions on disk when few are
// left (the caller's answer waits for the write with the rest). Only in a folder this process has
// read back: before that, what an earlier run reserved there is still to be read.
void reserverRevisions(const ContexteEtat& ctx);
// At a clean end: the exact revision, in place of the reservation.
void enregistrerRevisionExacte(const ContexteEtat& ctx);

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
// stored or reserved revision (the change log then starts there); adds the stored changes the owner has not confirmed
// and does not already hold to the queue and replays them on the tables, and lays the server-side account and
// invitation changes over the owner's lists. Missing, unreadable or foreign files restore nothing.
void restaurerEtatWifi(const ContexteEtat& ctx);

}  // namespace talvor::partage
