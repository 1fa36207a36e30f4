// The recent changes of the served data, by revision, so that a phone that holds a revision can be
// told what changed since instead of reading every table again. Entries name keys only: the answer
// carries each record as it stands when it is asked for. Bounded in entries and in size; a whole
// install empties it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace talvor::partage {

inline constexpr std::size_t kEntreesJournalMax = 2000;
inline constexpr std::size_t kOctetsJournalMax = 8u << 20;

// What one revision changed (or, merged, what several did).
struct ChangementsRevision {
  using Cles = std::map<std::string, std::set<std::string>>;  // table -> ids
  std::uint64_t revision = 0;
  Cles ecrites;                                              // records upserted
  Cles retirees;                                             // records removed
  std::set<std::pair<std::string, std::string>> tombstones;  // (table, id) of markers added
  bool comptes = false;                                      // the account list changed
  bool structure = false;

  void ecrite(const std::string& table, const std::string& id) { ecrites[table].insert(id); }
  void retiree(const std::string& table, const std::string& id) { retirees[table].insert(id); }
  void fusionner(const ChangementsRevision& autre);
  // What keeping it costs, roughly, in bytes.
  std::size_t octets() const;
};

class JournalChangements {
 public:
  // A whole install left `revision`: nothing before it can be told as changes. `baseSure` false
  // when that revision may have been handed out before with other data (taken back from disk):
  // a phone that names it reads everything again.
  void vider(std::uint64_t revision, bool baseSure);
  // The changes of the revision after the last one known; any other revision restarts the log there.
  void ajouter(ChangementsRevision changements);
  // Whether every change from `depuis` up to `revision` (the current one) is known.
  bool atteint(std::uint64_t depuis, std::uint64_t revision) const;
  // Every change after `depuis`, merged.
  ChangementsRevision depuis(std::uint64_t depuis) const;
  std::size_t entrees() const { return entrees_.size(); }
  std::uint64_t debut() const { return debut_; }

 private:
  struct Entree {
    ChangementsRevision changements;
    std::size_t octets;
  };
  std::deque<Entree> entrees_;
  std::uint64_t debut_ = 0;  // the revision the first entry starts from
  bool debutSur_ = false;
  std::size_t octets_ = 0;
};

}  // namespace talvor::partage
