// The server's copies of the owner's tables and deletion markers, changed in place with their
// indexes kept in step: by accepted changes, by the queue replayed over a new snapshot, and by the
// owner's deltas (on the served copy and on the owner's own, each with its index).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

// Removes every element of the table whose `id` text is `id` (none when the index knows no such id).
void retirerParId(IndexTables& index, const std::string& table, Json& tableau, const std::string& id);
// Removes every deletion marker of this table and id; true when there was one.
bool retirerTombstones(EtatPartage& etat, const std::string& table, const std::string& id);
// Replaces the element at `position`, or appends `record` when there is none.
void placer(IndexTables& index, const std::string& table, Json& tableau, std::optional<std::size_t> position,
            Json record);
// Applies one queued change to the server's tables, as the snapshot install replays it.
void rejouerSurTables(EtatPartage& etat, const Json& mutation);

// A collaborator's change wrote or removed this record of the served tables: they differ there
// from the owner's data.
void noterDivergence(EtatPartage& etat, const std::string& table, const std::string& id);

// One table's part of an owner's delta: ids removed, then records written.
struct OperationsTable {
  std::vector<std::string> suppressions;
  std::vector<Json> ecritures;
};
// Removes every element whose `id` is one of the suppressions, then writes each record over the
// first element of its `id`, or appends it.
void appliquerOperations(IndexTables& index, const std::string& table, Json& tableau, const OperationsTable& ops);

}  // namespace talvor::partage
