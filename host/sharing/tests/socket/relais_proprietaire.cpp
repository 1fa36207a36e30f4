/*
 * Plays the owner's side against a ServeurEssai. Each cycle, under verrou_, drains the queued
 * mutations, applies them to the local JSON snapshot, and pushes that snapshot back through the
 * tool. It records drain counts per op_uuid, the drained and pushed revisions, and the failures.
 * demarrer runs cycles on a thread until arreter.
 */
#include "sharing/tests/socket/relais_proprietaire.hpp"

namespace talvor::partage::essai {

// A missing table name uses the key "". A missing table becomes an empty array. An upsert replaces
// the row with the same id or appends one. A delete keeps every row with another id. Other types
// change nothing.
void RelaisProprietaire::appliquer(const Json& m) {
  const std::string table = m.value("table", "");
  Json& lignes = instantane_["tables"][table];
  if (!lignes.is_array()) lignes = Json::array();
  const std::string type = m.value("type", "");
  if (type == "upsert") {
    const std::string id = m["record"].value("id", "");
    for (auto& l : lignes) {
      if (l.value("id", "") == id) {
        l = m["record"];
        return;
      }
    }
    lignes.push_back(m["record"]);
  } else if (type == "delete") {
    const std::string id = m.value("id", "");
    Json gardees = Json::array();
    for (auto& l : lignes)
      if (l.value("id", "") != id) gardees.push_back(l);
    lignes = gardees;
  }
}

void RelaisProprietaire::cycle() {
  std::lock_guard garde(verrou_);
  try {
    Json tirage = serveur_.tirer();
    // A count above 1 in tirees_ means the same op_uuid was drained more than once. If something
    // throws midway, the mutations already applied stay applied.
    for (const Json& m : tirage.at("mutations")) {
      ++tirees_[m.value("op_uuid", "")];
      appliquer(m);
    }
    derniereRevision_ = tirage.at("revision").get<std::uint64_t>();
    Json maj = serveur_.outil().resultat("maj_snapshot_wifi", {{"snapshotJson", instantane_.dump()}});
    revisionsPoussees_.push_back(maj.at("revision").get<std::uint64_t>());
  } catch (const std::exception&) {
    ++erreurs_;
  }
}

// `periode` is the pause after each cycle, not the time between cycle starts.
void RelaisProprietaire::demarrer(std::chrono::milliseconds periode) {
  actif_ = true;
  fil_ = std::thread([this, periode] {
    while (actif_) {
      cycle();
      std::this_thread::sleep_for(periode);
    }
  });
}

// Can wait up to one cycle plus one `periode` before the thread sees actif_ false.
void RelaisProprietaire::arreter() {
  actif_ = false;
  if (fil_.joinable()) fil_.join();
}

}  // namespace talvor::partage::essai
