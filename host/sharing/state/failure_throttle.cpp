/*
 * Tracks failures per key, each with a wait deadline, in a map that holds at most kClesMax keys;
 * attenteMs reads the deadline, echec counts a failure and moves it, and faireDeLaPlace evicts
 * keys when the map is full.
 */
#include "sharing/state/failure_throttle.hpp"

#include <algorithm>

namespace talvor::partage {

std::int64_t FreinEchecs::attenteMs(const std::string& cle, std::int64_t maintenant) const {
  auto it = suivis_.find(cle);
  return it == suivis_.end() ? 0 : std::max<std::int64_t>(0, it->second.libreA - maintenant);
}

void FreinEchecs::echec(const std::string& cle, std::int64_t maintenant) {
  if (!suivis_.contains(cle) && suivis_.size() >= kClesMax) faireDeLaPlace(maintenant);
  Suivi& s = suivis_[cle];
  // A failure more than kAttenteMaxMs after the previous one starts the count afresh.
  if (s.echecs > 0 && maintenant - s.dernier > kAttenteMaxMs) s = {};
  s.echecs = std::min(s.echecs + 1, 64);
  s.dernier = maintenant;
  if (s.echecs >= kEchecsLibres) {
    // The 5th failure waits 1000 ms, the 6th 2000 ms, and the 15th would wait 1024000 ms but is
    // capped at 900000. The caps of 20 and 64 keep the shift bounded.
    int doublements = std::min(s.echecs - kEchecsLibres, 20);
    s.libreA = maintenant + std::min(kPremiereAttenteMs << doublements, kAttenteMaxMs);
  }
}

void FreinEchecs::faireDeLaPlace(std::int64_t maintenant) {
  // Keys idle past kAttenteMaxMs go first; if the map is still full, the key with the oldest
  // failure is evicted.
  std::erase_if(suivis_, [&](const auto& s) { return maintenant - s.second.dernier > kAttenteMaxMs; });
  if (suivis_.size() < kClesMax) return;
  auto plusAncien = std::min_element(suivis_.begin(), suivis_.end(),
                                     [](const auto& a, const auto& b) { return a.second.dernier < b.second.dernier; });
  suivis_.erase(plusAncien);
}

}  // namespace talvor::partage
