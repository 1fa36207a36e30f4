// A simulated collaborator for the load runs: one change per connection, as the page sends them.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "sharing/tests/socket/client_http.hpp"

namespace talvor::partage::essai {

enum class Issue { Reponse, Refusee, Coupee };

struct Tentative {
  Issue issue = Issue::Coupee;
  ReponseHttp reponse;
};

// One request on a fresh connection; a refused connect, a reset or a close without a full
// answer are told apart.
Tentative tenter(std::uint16_t port, const std::string& requete, std::chrono::milliseconds delai);

struct Envoi {
  std::string opUuid;
  std::string table;
  std::string id;
  int statut = 0;  // last status received, 0 when none
  bool idempotent = false;
  std::uint64_t revision = 0;
  int refus = 0;     // connections refused
  int coupures = 0;  // connections cut without an answer
  std::string erreur;
};

// Sends `nombre` upserts for collaborator `numero`: new records and updates of its own ones,
// spread over the five tables. With `persister`, a change left without an answer is sent again
// with the same op_uuid (as the page's offline queue does) until answered or `patience` is spent;
// `port` is re-read before every attempt.
std::vector<Envoi> collaborer(int numero, const std::string& jeton, int nombre, const std::atomic<std::uint16_t>& port,
                              bool persister, std::chrono::milliseconds patience, std::atomic<int>* acceptes = nullptr);

}  // namespace talvor::partage::essai
