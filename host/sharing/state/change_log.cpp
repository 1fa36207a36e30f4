/*
 * Records, for each revision, which keys changed, so that a reader at an older revision can get
 * one merged set of changes since then. ajouter accepts only the revision right after the last one
 * it knows, and any gap restarts the log there. Past the entry or byte limits it drops the oldest
 * entries and moves debut_ forward. atteint must confirm that the log covers the span from the
 * reader's revision to the current one before depuis merges the entries after it. Byte sizes are
 * estimates built from key lengths and fixed overheads.
 */
#include "sharing/state/change_log.hpp"

#include <algorithm>

namespace talvor::partage {

namespace {
// Tree nodes and bookkeeping around each key kept.
constexpr std::size_t kSurcoutCle = 64;
// The fixed cost counted for each entry on top of its keys.
constexpr std::size_t kSurcoutEntree = 256;

void fusionnerCles(ChangementsRevision::Cles& dans, const ChangementsRevision::Cles& depuis) {
  for (const auto& [table, ids] : depuis) dans[table].insert(ids.begin(), ids.end());
}

// Each key costs its table name, its id and kSurcoutCle; for example, table "notes" with id "a1"
// counts 5 + 2 + 64 = 71 bytes.
std::size_t octetsCles(const ChangementsRevision::Cles& cles) {
  std::size_t octets = 0;
  for (const auto& [table, ids] : cles)
    for (const auto& id : ids) octets += table.size() + id.size() + kSurcoutCle;
  return octets;
}
}  // namespace

void ChangementsRevision::fusionner(const ChangementsRevision& autre) {
  // The merge keeps the latest revision, and ORs the flags so that one revision touching accounts
  // or structure marks the whole merge.
  revision = std::max(revision, autre.revision);
  fusionnerCles(ecrites, autre.ecrites);
  fusionnerCles(retirees, autre.retirees);
  tombstones.insert(autre.tombstones.begin(), autre.tombstones.end());
  comptes = comptes || autre.comptes;
  structure = structure || autre.structure;
}

std::size_t ChangementsRevision::octets() const {
  std::size_t total = kSurcoutEntree + octetsCles(ecrites) + octetsCles(retirees);
  for (const auto& [table, id] : tombstones) total += table.size() + id.size() + kSurcoutCle;
  return total;
}

void JournalChangements::vider(std::uint64_t revision, bool baseSure) {
  entrees_.clear();
  octets_ = 0;
  debut_ = revision;
  debutSur_ = baseSure;
}

void JournalChangements::ajouter(ChangementsRevision changements) {
  // Example: with debut_ = 10 and three entries the log expects revision 14; if 16 arrives
  // instead, the log restarts empty at 16.
  if (changements.revision != debut_ + entrees_.size() + 1) {
    // A revision raised without an entry: what happened in between is unknown.
    vider(changements.revision, true);
    return;
  }
  std::size_t octets = changements.octets();
  octets_ += octets;
  entrees_.push_back({std::move(changements), octets});
  // Dropping the front entry leaves the rest starting from that entry's revision, which was
  // recorded, so the base is sure. The loop can drop even a single oversized entry.
  while (!entrees_.empty() && (entrees_.size() > kEntreesJournalMax || octets_ > kOctetsJournalMax)) {
    octets_ -= entrees_.front().octets;
    debut_ = entrees_.front().changements.revision;
    debutSur_ = true;
    entrees_.pop_front();
  }
}

bool JournalChangements::atteint(std::uint64_t depuis, std::uint64_t revision) const {
  // revision must equal debut_ plus the entry count, so the log reaches the current revision.
  // Example: debut_ = 10 with 3 entries gives revision 13. Then depuis 11 to 13 pass, 10 passes
  // only when debutSur_ is set, and 9 fails.
  if (revision != debut_ + entrees_.size() || depuis > revision) return false;
  return depuis > debut_ || (depuis == debut_ && debutSur_);
}

ChangementsRevision JournalChangements::depuis(std::uint64_t depuis) const {
  ChangementsRevision tout;
  for (const Entree& e : entrees_)
    if (e.changements.revision > depuis) tout.fusionner(e.changements);
  return tout;
}

}  // namespace talvor::partage
