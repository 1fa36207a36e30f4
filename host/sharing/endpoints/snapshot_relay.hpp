// Collaborators' changes to the owner's data on the server, and the owner's drain.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sharing/http/http_response.hpp"
#include "sharing/rules/record_rules.hpp"
#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

inline constexpr std::size_t kFenetreOperations = 1000;
// The owner's store refuses longer identifiers (table names, ids, operation identifiers).
inline constexpr std::size_t kLongueurMaxIdentifiant = regles::kLongueurMaxIdentifiant;
// Versions are numbers on the page: beyond this they lose their units and no longer grow.
inline constexpr std::uint64_t kVersionMax = 9007199254740991;  // 2^53 - 1

// POST /api/wifi/mutate.
HttpResponse muter(const ContexteEtat& ctx, const Json& corps, std::string_view jeton);

// The owner's drain: queued changes (the queue is emptied), pending account and invitation
// lists, active sessions and revision.
Json tirerMutations(const ContexteEtat& ctx);

}  // namespace talvor::partage
