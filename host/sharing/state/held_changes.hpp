// Changes the owner's page was handed but could not store (a storage failure on its side). The
// page names them at its next push or drain: they go back to the front of the queue, so that each
// snapshot install replays them for the collaborators, the queue file keeps them, and the next
// drain hands them over again instead of counting them as taken.
#pragma once

#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

// `ops`: the operation ids the page still holds untaken (texts; anything else is ignored). Those
// of the last drain's handover move back, in their order, ahead of the queued changes. True when
// one moved (the queue file must then be written whole).
bool retenirRemises(EtatPartage& etat, const Json& ops);

}  // namespace talvor::partage
