// Collaborators' reads of the owner's data: the whole snapshot, or what changed since the revision
// a phone holds, at once or once something changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sharing/http/http_response.hpp"
#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

// The longest a phone's read may wait for a change (`attendre=<seconds>`).
inline constexpr std::int64_t kAttenteMaxSecondes = 30;

// GET /api/wifi/snapshot, bearer already read. With `depuis=<revision>` in the query: that
// revision still current, only {"ok": true, "revision": n, "inchange": true}; the changes since it
// all known, only those ("depuis", the account, "tables" with the records written since as they
// stand now, "tombstones" added since, "structure" when it changed); else the whole snapshot.
HttpResponse repondreInstantane(const ContexteEtat& ctx, std::string_view jeton, std::string_view query = {});

// The seconds a read asks to wait with `attendre=<seconds>` (capped), 0 when none or unreadable.
std::int64_t attenteDemandee(std::string_view query);
// For a read that may wait: the revision to wait past, when the session is good and the read's
// `depuis` is the current revision; nullopt when it is to be answered at once.
std::optional<std::uint64_t> revisionAttendue(const ContexteEtat& ctx, std::string_view jeton, std::string_view query);

}  // namespace talvor::partage
