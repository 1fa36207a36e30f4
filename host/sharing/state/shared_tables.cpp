/*
 * Applies record changes to etat.tables, a map from table name to an array of records with text
 * ids, while keeping IndexTables in step. placer replaces a record at its indexed position or
 * appends it and tells the index. A removal rewrites the array and drops that table's index.
 * rejouerSurTables replays one queued mutation and notes its key as divergent for the owner, while
 * appliquerOperations applies a batch of removals and writes. retirerTombstones removes deletion
 * markers by key.
 */
#include "sharing/state/shared_tables.hpp"

#include <algorithm>
#include <unordered_set>

namespace talvor::partage {

void retirerParId(IndexTables& index, const std::string& table, Json& tableau, const std::string& id) {
  // The index lookup first avoids scanning the array for an id that is not there.
  if (!index.chercher(table, tableau, id)) return;
  auto& elements = tableau.get_ref<Json::array_t&>();
  // Every record with that id is removed, not only the indexed one.
  elements.erase(
      std::remove_if(elements.begin(), elements.end(), [&](const Json& e) { return texteEgal(e, "id", id); }),
      elements.end());
  // Removal shifts later positions, so the table's whole index is dropped rather than patched.
  index.oublierTable(table);
}

bool retirerTombstones(EtatPartage& etat, const std::string& table, const std::string& id) {
  if (!etat.tombstones.is_array()) {
    etat.tombstones = Json::array();
    etat.indexMarqueurs.oublier();
  }
  // When the marker index rules the key out, the list is not scanned and false is returned.
  if (!etat.indexMarqueurs.peutContenir(etat.tombstones, table, id)) return false;
  auto& liste = etat.tombstones.get_ref<Json::array_t&>();
  const std::size_t avant = liste.size();
  liste.erase(std::remove_if(liste.begin(), liste.end(),
                             [&](const Json& t) { return texteEgal(t, "table", table) && texteEgal(t, "id", id); }),
              liste.end());
  etat.indexMarqueurs.retires(etat.tombstones, table, id);
  return liste.size() != avant;
}

void placer(IndexTables& index, const std::string& table, Json& tableau, std::optional<std::size_t> position,
            Json record) {
  // A known position is overwritten in place, which keeps the array order and the index valid;
  // otherwise the record is appended and the index is told.
  if (position) {
    tableau[*position] = std::move(record);
  } else {
    tableau.push_back(std::move(record));
    index.ajoute(table, tableau);
  }
}

void rejouerSurTables(EtatPartage& etat, const Json& mutation) {
  std::string table = texte(mutation, "table");
  if (table.empty()) return;
  Json& tables = etat.tables;
  if (!tables.is_object()) {
    tables = Json::object();
    // Replacing tables with a new object invalidates every index, since each one referred to the
    // old arrays.
    etat.indexTables.oublierTout();
  }
  auto emplacement = tables.find(table);
  // An unknown table is created empty, so an upsert into it lands and a delete leaves an empty
  // table.
  if (emplacement == tables.end()) emplacement = tables.emplace(table, Json::array()).first;
  Json& tableau = *emplacement;
  // A table value that is not an array is left untouched.
  if (!tableau.is_array()) return;
  std::string type = texte(mutation, "type");
  if (type == "upsert") {
    const Json* record = champ(mutation, "record");
    if (!record) return;
    std::string id = texte(*record, "id");
    placer(etat.indexTables, table, tableau, etat.indexTables.chercher(table, tableau, id), *record);
    // Both upserts and deletes are noted as divergent, even a delete of an id that was not
    // present.
    noterDivergence(etat, table, id);
  } else if (type == "delete") {
    std::string id = texte(mutation, "id");
    retirerParId(etat.indexTables, table, tableau, id);
    noterDivergence(etat, table, id);
  }
}

void noterDivergence(EtatPartage& etat, const std::string& table, const std::string& id) {
  etat.proprietaire.divergentes[table].insert(id);
}

void appliquerOperations(IndexTables& index, const std::string& table, Json& tableau, const OperationsTable& ops) {
  // Removals run before writes, so an id present in both lists ends up written.
  if (!ops.suppressions.empty()) {
    // One pass for all of them: removing one at a time would rebuild the index each time.
    const std::unordered_set<std::string> ids(ops.suppressions.begin(), ops.suppressions.end());
    auto& elements = tableau.get_ref<Json::array_t&>();
    const std::size_t avant = elements.size();
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [&](const Json& e) {
                                    const Json* id = champ(e, "id");
                                    return id && id->is_string() && ids.contains(id->get_ref<const std::string&>());
                                  }),
                   elements.end());
    // The index is dropped only when something was actually removed.
    if (elements.size() != avant) index.oublierTable(table);
  }
  for (const Json& record : ops.ecritures)
    placer(index, table, tableau, index.chercher(table, tableau, texte(record, "id")), record);
}

}  // namespace talvor::partage
