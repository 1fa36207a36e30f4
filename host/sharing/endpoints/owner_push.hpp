// What the owner's page pushes to the server: its whole snapshot, or a delta over the data its last
// push left. Both leave the same state: the owner's data, the server-side account and invitation
// changes laid over its lists, and the queued collaborators' changes replayed over its tables.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sharing/state/shared_tables.hpp"
#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

// Installs a pushed snapshot (each key only when of the right type), replays the queue on the
// new tables and raises the revision by one. A snapshot holding every part (accounts,
// invitations, tables, markers) is kept as the base later deltas apply to.
void appliquerInstantane(EtatPartage& etat, const Json& instantane);

// The owner's changes since its last push. Accounts, invitations and structure replace the
// server's when present; markers are added (a marker of the same table and id is replaced);
// a record written is alive again, so its markers go, as in the owner's store.
struct DeltaProprietaire {
  std::uint64_t base = 0;  // the revision the owner's last confirmed push left
  std::map<std::string, OperationsTable> tables;
  std::vector<Json> tombstones;
  std::optional<Json> comptes;
  std::optional<Json> invitations;
  std::optional<Json> structure;
  Json enAttente;  // as maj_snapshot_wifi takes it (held_changes.hpp)
};

// Reads and checks the command's arguments whole, before anything changes: record rules as for a
// collaborator's change where they apply (module tables), any table the owner's snapshot may
// hold. The French reason when refused.
std::variant<DeltaProprietaire, std::string> lireDelta(const Json& arguments);

// Applies a checked delta, raising the revision once: {"ok": true, "revision": n}; or, leaving
// everything as it was, {"ok": false, "entier_requis": true} when the server does not hold the
// data the delta was made against (restarted, or another whole install since).
Json appliquerDelta(const ContexteEtat& ctx, const DeltaProprietaire& delta);

}  // namespace talvor::partage
