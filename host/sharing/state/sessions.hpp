// Collaborator sessions: tokens, the active rule, the request check and revocation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

inline constexpr std::int64_t kInactiviteMaxMs = 300000;
inline constexpr std::int64_t kDureeSessionMs = 86400000;
// Devices of one account signed in at once; a further sign-in ends the oldest session.
inline constexpr std::size_t kSessionsParCompteMax = 10;

// 256 bits from the system's cryptographic source, as 64 lower-case hex characters.
std::string nouveauJeton();

bool sessionActive(const Json& session, std::int64_t maintenant);
Json sessionsActives(const EtatPartage& etat, std::int64_t maintenant);

// The account as a collaborator may see it: without its salt and hashes.
Json compteSansSecrets(const Json& compte);
// The first account whose `id` is a text equal to `id`.
Json* compteParId(Json& comptes, std::string_view id);

struct ResultatAuthentification {
  std::optional<Json> compte;  // a copy of the signed-in account
  std::string erreur;          // the 401 message when `compte` is empty
};

// Checks a bearer token against the stored sessions, marking old, idle or orphaned ones revoked
// and renewing the activity time of a good one.
ResultatAuthentification authentifier(EtatPartage& etat, std::string_view jeton, std::int64_t maintenant);

// Before a sign-in adds a session: removes those that can never be valid again once their holder
// has had time to hear why (inactive for more than the idle limit), and the oldest sessions of
// `compteId` beyond kSessionsParCompteMax - 1.
void rangerSessions(EtatPartage& etat, std::string_view compteId, std::int64_t maintenant);

// Marks revoked every session whose non-empty token equals `jeton`.
void revoquerJeton(EtatPartage& etat, std::string_view jeton);

// After the account list changed: revokes sessions whose account is gone or no longer active.
void revoquerSessionsSansCompteActif(EtatPartage& etat);

// The owner revoked this account: every session of it is marked revoked and the server's copy of
// the account is made inactive, so that neither a session nor a new sign-in gets through even
// while the owner's snapshot cannot be installed. The owner's next snapshot decides again. True
// when anything changed.
bool revoquerCompte(EtatPartage& etat, std::string_view compteId);

// Sessions marked revoked: a change of this number must reach the state file.
std::size_t sessionsRevoquees(const EtatPartage& etat);

}  // namespace talvor::partage
