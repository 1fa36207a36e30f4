// Account and invitation changes made on the server (a first access, invitation statuses) while
// the owner's page keeps pushing its own lists. The owner's lists always replace the server's, so
// its revocations, role changes and new invitations apply at once; the server's changes are then
// laid over them until the owner's lists show them.
#pragma once

#include <string>

#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

// The credential fields a first access changes.
Json champsIdentifiants(const Json& compte);

// Records a change of `compte` from the fields `avant` to its present ones.
void noterChangementCompte(EtatPartage& etat, const Json& compte, Json avant);
// Records a status set on the server for every invitation with this code.
void noterStatutInvitation(EtatPartage& etat, const std::string& code, const std::string& statut);

// After a new account (invitation) list: lays the recorded changes over it. A change the list
// already shows is done; one whose account or invitation is gone, or that the owner changed
// otherwise (new credentials, cancelled invitation), gives way; the others are applied again and
// the list is due to the owner at the next drain.
void poserChangementsComptes(EtatPartage& etat);
void poserChangementsInvitations(EtatPartage& etat);

// For the queue file: {"comptes": [{"id", "avant", "apres"}], "invitations": [{"code", "statut"}]}.
Json changementsEnJson(const EtatPartage& etat);
// Takes back recorded changes (those already known in memory stay as they are).
void reprendreChangements(EtatPartage& etat, const Json& changements);
// Takes back the whole lists an older queue file held: a stored account that finished its first
// access while the current one still waits for it, and an invitation status the current list
// has not reached.
void reprendreListesCompletes(EtatPartage& etat, const Json* comptes, const Json* invitations);

}  // namespace talvor::partage
