// The server's copy of the owner's tables and deletion markers, changed in place with their
// indexes kept in step: by accepted changes, and by the queue replayed over a new snapshot.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

// Removes every element of the table whose `id` text is `id` (none when the index knows no such id).
void retirerParId(EtatPartage& etat, const std::string& table, Json& tableau, const std::string& id);
// Removes every deletion marker of this table and id.
void retirerTombstones(EtatPartage& etat, const std::string& table, const std::string& id);
// Replaces the element at `position`, or appends `record` when there is none.
void placer(EtatPartage& etat, const std::string& table, Json& tableau, std::optional<std::size_t> position,
            Json record);
// Applies one queued change to the server's tables, as the snapshot install replays it.
void rejouerSurTables(EtatPartage& etat, const Json& mutation);

}  // namespace talvor::partage
