/*
 * Moves the mutations of the last handover whose op_uuid the page lists back to the head of
 * etat.mutations, in their handover order.
 */
#include "sharing/state/held_changes.hpp"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace talvor::partage {

bool retenirRemises(EtatPartage& etat, const Json& ops) {
  // Nothing moves for a non-array or empty list, or when no handover is kept.
  if (!ops.is_array() || ops.empty() || etat.mutationsRemises.empty()) return false;
  std::unordered_set<std::string> retenues;
  for (const Json& op : ops)
    if (op.is_string()) retenues.insert(op.get<std::string>());
  auto retenue = [&](const MutationEnFile& m) { return retenues.contains(texte(m.valeur, "op_uuid")); };
  auto& remises = etat.mutationsRemises;
  if (std::none_of(remises.begin(), remises.end(), retenue)) return false;
  // Taken ones first, held ones after, each in its order.
  auto debutRetenues =
      std::stable_partition(remises.begin(), remises.end(), [&](const auto& m) { return !retenue(m); });
  etat.mutations.insert(etat.mutations.begin(), std::make_move_iterator(debutRetenues),
                        std::make_move_iterator(remises.end()));
  remises.erase(debutRetenues, remises.end());
  return true;
}

}  // namespace talvor::partage
