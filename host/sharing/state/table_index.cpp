/*
 * Finds records and deletion markers without scanning. IndexTables keeps, per table, each id's
 * first position and the array size it was built for; a search rebuilds it when the size differs
 * or a position no longer holds its id. IndexMarqueurs counts markers per table and id, and
 * remembers the list size it counted. Callers report appends and removals so the index follows
 * without a recount; any report that does not match the size marks it unknown, and the next query
 * recounts.
 */
#include "sharing/state/table_index.hpp"

namespace talvor::partage {

namespace {

// The `id` an element is found by, as the searches compare it: anything but a text is "".
std::string_view idDe(const Json& element) {
  const Json* id = champ(element, "id");
  return id && id->is_string() ? std::string_view(id->get_ref<const std::string&>()) : std::string_view();
}

}  // namespace

void IndexTables::reconstruire(Table& index, const Json& tableau) {
  index.positions.clear();
  index.positions.reserve(tableau.size());
  // Elements without a text id all go under "".
  for (std::size_t i = 0; i < tableau.size(); ++i) index.positions.emplace(idDe(tableau[i]), i);  // first one wins
  index.taille = tableau.size();
}

std::optional<std::size_t> IndexTables::chercher(const std::string& table, const Json& tableau, std::string_view id) {
  if (!tableau.is_array()) return std::nullopt;
  Table& index = tables_[table];
  if (index.taille != tableau.size()) reconstruire(index, tableau);
  // A stale position causes one rebuild and a second lookup; after a rebuild, a miss or mismatch
  // is final.
  for (int essai = 0; essai < 2; ++essai) {
    auto trouve = index.positions.find(std::string(id));
    if (trouve == index.positions.end()) return std::nullopt;
    std::size_t position = trouve->second;
    if (position < tableau.size() && idDe(tableau[position]) == id) return position;
    reconstruire(index, tableau);  // changed behind the index's back
  }
  return std::nullopt;
}

void IndexTables::ajoute(const std::string& table, const Json& tableau) {
  auto index = tables_.find(table);
  if (index == tables_.end() || !tableau.is_array() || tableau.empty()) return;
  // A size other than old plus one means more than this append changed, so the entry is dropped
  // and the next search rebuilds it; a table not yet indexed is left for the search to build.
  if (index->second.taille + 1 != tableau.size()) {
    tables_.erase(index);
    return;
  }
  // emplace leaves an earlier position of the same id in place, so the first element keeps
  // winning.
  index->second.positions.emplace(idDe(tableau.back()), tableau.size() - 1);
  index->second.taille = tableau.size();
}

std::string IndexMarqueurs::cle(std::string_view table, std::string_view id) {
  std::string c;
  c.reserve(table.size() + id.size() + 1);
  // The NUL separator keeps ("ab","c") and ("a","bc") apart.
  c.append(table).push_back('\0');
  c.append(id);
  return c;
}

void IndexMarqueurs::suivre(const Json& tombstones) {
  // The list is recounted only when its size differs from the one counted.
  if (tombstones.is_array() && taille_ == tombstones.size()) return;
  nombre_.clear();
  if (tombstones.is_array()) {
    for (const Json& t : tombstones) {
      const Json* table = champ(t, "table");
      const Json* id = champ(t, "id");
      // Only text pairs can match a search; others need no count.
      if (table && table->is_string() && id && id->is_string())
        ++nombre_[cle(table->get_ref<const std::string&>(), id->get_ref<const std::string&>())];
    }
  }
  taille_ = tombstones.is_array() ? tombstones.size() : kInconnue;
}

bool IndexMarqueurs::peutContenir(const Json& tombstones, std::string_view table, std::string_view id) {
  // Searches for an empty text also match markers whose key is missing: those always scan.
  if (table.empty() || id.empty()) return true;
  suivre(tombstones);
  auto n = nombre_.find(cle(table, id));
  return n != nombre_.end() && n->second > 0;
}

void IndexMarqueurs::retires(const Json& tombstones, std::string_view table, std::string_view id) {
  auto n = nombre_.find(cle(table, id));
  std::size_t retires = n == nombre_.end() ? 0 : n->second;
  // For example, with 5 markers counted and 2 under this key, the list must now hold 3; otherwise
  // the counts are marked unknown.
  if (taille_ == kInconnue || !tombstones.is_array() || taille_ - retires != tombstones.size()) {
    taille_ = kInconnue;
    return;
  }
  if (n != nombre_.end()) nombre_.erase(n);
  taille_ = tombstones.size();
}

void IndexMarqueurs::ajoute(const Json& tombstones, std::string_view table, std::string_view id) {
  if (taille_ == kInconnue || !tombstones.is_array() || taille_ + 1 != tombstones.size()) {
    taille_ = kInconnue;
    return;
  }
  ++nombre_[cle(table, id)];
  taille_ = tombstones.size();
}

}  // namespace talvor::partage
