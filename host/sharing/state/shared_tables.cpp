#include "sharing/state/shared_tables.hpp"

#include <algorithm>

namespace talvor::partage {

// Removes every element of the table whose `id` text is `id` (none when the index knows no such id).
void retirerParId(EtatPartage& etat, const std::string& table, Json& tableau, const std::string& id) {
  if (!etat.indexTables.chercher(table, tableau, id)) return;
  auto& elements = tableau.get_ref<Json::array_t&>();
  elements.erase(
      std::remove_if(elements.begin(), elements.end(), [&](const Json& e) { return texteEgal(e, "id", id); }),
      elements.end());
  etat.indexTables.oublierTable(table);
}

// Removes every deletion marker of this table and id.
void retirerTombstones(EtatPartage& etat, const std::string& table, const std::string& id) {
  if (!etat.tombstones.is_array()) {
    etat.tombstones = Json::array();
    etat.indexMarqueurs.oublier();
  }
  if (!etat.indexMarqueurs.peutContenir(etat.tombstones, table, id)) return;
  auto& liste = etat.tombstones.get_ref<Json::array_t&>();
  liste.erase(std::remove_if(liste.begin(), liste.end(),
                             [&](const Json& t) { return texteEgal(t, "table", table) && texteEgal(t, "id", id); }),
              liste.end());
  etat.indexMarqueurs.retires(etat.tombstones, table, id);
}

// Replaces the element at `position`, or appends `record` when there is none.
void placer(EtatPartage& etat, const std::string& table, Json& tableau, std::optional<std::size_t> position,
            Json record) {
  if (position) {
    tableau[*position] = std::move(record);
  } else {
    tableau.push_back(std::move(record));
    etat.indexTables.ajoute(table, tableau);
  }
}

void rejouerSurTables(EtatPartage& etat, const Json& mutation) {
  std::string table = texte(mutation, "table");
  if (table.empty()) return;
  Json& tables = etat.tables;
  if (!tables.is_object()) {
    tables = Json::object();
    etat.indexTables.oublierTout();
  }
  auto emplacement = tables.find(table);
  if (emplacement == tables.end()) emplacement = tables.emplace(table, Json::array()).first;
  Json& tableau = *emplacement;
  if (!tableau.is_array()) return;
  std::string type = texte(mutation, "type");
  if (type == "upsert") {
    const Json* record = champ(mutation, "record");
    if (!record) return;
    placer(etat, table, tableau, etat.indexTables.chercher(table, tableau, texte(*record, "id")), *record);
  } else if (type == "delete") {
    retirerParId(etat, table, tableau, texte(mutation, "id"));
  }
}

}  // namespace talvor::partage
