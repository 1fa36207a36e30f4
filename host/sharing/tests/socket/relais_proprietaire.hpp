// The owner's side of a load run, as the owner's page does it: every cycle drains the server's
// queue, applies the changes to its own copy of the data and pushes a new snapshot.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sharing/tests/socket/serveur_essai.hpp"

namespace talvor::partage::essai {

class RelaisProprietaire {
 public:
  RelaisProprietaire(ServeurEssai& serveur, Json instantane) : serveur_(serveur), instantane_(std::move(instantane)) {}
  ~RelaisProprietaire() { arreter(); }

  // One cycle: drain, apply, push. Errors of the tool are counted, not thrown.
  void cycle();
  void demarrer(std::chrono::milliseconds periode);
  void arreter();

  // Held for the whole of each cycle: whoever holds it knows no drain is in flight.
  std::mutex& verrou() { return verrou_; }

  // Read once the relay is stopped.
  const std::map<std::string, int>& tirees() const { return tirees_; }  // op_uuid -> times drained
  const Json& instantane() const { return instantane_; }
  const std::vector<std::uint64_t>& revisionsPoussees() const { return revisionsPoussees_; }
  std::uint64_t derniereRevisionTiree() const { return derniereRevision_; }
  int erreurs() const { return erreurs_; }

 private:
  void appliquer(const Json& mutation);

  ServeurEssai& serveur_;
  Json instantane_;
  std::mutex verrou_;
  std::thread fil_;
  std::atomic<bool> actif_{false};
  std::map<std::string, int> tirees_;
  std::vector<std::uint64_t> revisionsPoussees_;
  std::uint64_t derniereRevision_ = 0;
  int erreurs_ = 0;
};

}  // namespace talvor::partage::essai
