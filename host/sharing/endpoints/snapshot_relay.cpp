#include "sharing/endpoints/snapshot_relay.hpp"

#include <algorithm>

#include "sharing/horodatage.hpp"
#include "sharing/rules/record_rules_check.hpp"
#include "sharing/state/file_writer.hpp"
#include "sharing/state/sessions.hpp"
#include "sharing/state/shared_tables.hpp"
#include "sharing/state/state_file.hpp"
#include "sharing/text.hpp"
#include "text/json_text.hpp"

namespace talvor::partage {

namespace {

bool identifiantTropLong(std::string_view id) { return utf16Length(id) > kLongueurMaxIdentifiant; }

constexpr std::string_view kVersionInvalide = "Numéro de version trop grand : modification refusée.";
constexpr std::string_view kIdentifiantTropLong = "Identifiant d'enregistrement trop long (200 caractères au plus).";

bool operationAppliquee(const EtatPartage& etat, const std::string& op) {
  return std::find(etat.applied_op_uuids.begin(), etat.applied_op_uuids.end(), op) != etat.applied_op_uuids.end();
}

void mettreEnFile(EtatPartage& etat, Json mutation) {
  std::string texteMutation = texte::compactJson(mutation);
  etat.mutations.push_back({std::move(mutation), std::move(texteMutation)});
}

// Accepted change: counted, logged for the phones' reads, written to disk before the collaborator
// hears of it.
void conclure(const ContexteEtat& ctx, ChangementsRevision changements) {
  EtatPartage& etat = ctx.etat;
  ctx.exigeDisque = true;
  ctx.changementAccepte = true;
  etat.revision += 1;
  etat.donneesPartageesTexte.reset();
  changements.revision = etat.revision;
  etat.journal.ajouter(std::move(changements));
  journaliserMutations(ctx);
  enregistrerEtatWifi(ctx);
  reserverRevisions(ctx);
}

HttpResponse upsert(const ContexteEtat& ctx, const Json& corps, const std::string& table, const std::string& op,
                    const std::string& auteur, const std::string& maintenantIso) {
  EtatPartage& etat = ctx.etat;
  const Json* recu = champ(corps, "record");
  if (!recu || !recu->is_object()) return reponseErreur(400, "Enregistrement manquant.");
  Json record = *recu;
  std::string id = texte(record, "id");
  if (id.empty()) return reponseErreur(400, "Identifiant d'enregistrement manquant.");
  if (identifiantTropLong(id)) return reponseErreur(400, kIdentifiantTropLong);
  std::optional<std::uint64_t> base = entierPositif(corps, "base_version");
  if (base && *base >= kVersionMax) return reponseErreur(400, kVersionInvalide);

  // A table the snapshot lacks is added only once the change is accepted: a refusal leaves no trace.
  auto emplacement = etat.tables.find(table);
  const bool tableAbsente = emplacement == etat.tables.end();
  const Json vide = Json::array();
  const Json& tableau = tableAbsente ? vide : *emplacement;
  // The owner's page only ever sends arrays; anything else is not overwritten blindly.
  if (!tableau.is_array()) return reponseErreur(400, "Table de données illisible sur l'appareil maître.");
  std::optional<std::size_t> position =
      tableAbsente ? std::nullopt : etat.indexTables.chercher(table, *emplacement, id);
  std::uint64_t version = 1;
  std::string creeLe = maintenantIso;
  if (position) {
    const Json& trouve = tableau[*position];
    std::uint64_t actuelle = entierPositif(trouve, "version_enregistrement").value_or(1);
    if (base && !estVrai(corps, "force") && actuelle > *base) {
      return reponseJson(409, Json{{"ok", false},
                                   {"conflict", true},
                                   {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                                   {"current", trouve},
                                   {"revision", etat.revision}});
    }
    // A stored version past what the page can count would wrap or stall: refused, nothing changes.
    if (actuelle >= kVersionMax) return reponseErreur(400, kVersionInvalide);
    version = std::max(actuelle, base.value_or(0)) + 1;
    if (estTexte(trouve, "cree_le")) creeLe = texte(trouve, "cree_le");
  }
  record["version_enregistrement"] = version;
  record["op_uuid"] = op;
  record["cree_le"] = creeLe;
  record["modifie_le"] = maintenantIso;
  record["est_formation"] = false;
  // What the owner's store would refuse is refused here, before the collaborator is told it is kept.
  // The store also marks the record as no example (`est_exemple`), which counts as a field once stored.
  if (auto defaut = defautFiche(record, record.contains("est_exemple") ? 0 : 1)) return reponseErreur(400, *defaut);
  const std::size_t taille = tailleFiche(record);
  if (taille > regles::kTailleMaxFiche)
    return reponseErreur(
        400, "Fiche refusée : elle dépasse " + std::to_string(regles::kTailleMaxFiche) + " caractères au total.");
  // Every collaborator's snapshot carries the whole table: a change may not make it grow past its budget.
  const std::size_t avant = position ? tailleFiche(tableau[*position]) : 0;
  if (taille > avant && tailleTable(tableau) - avant + taille > regles::kTailleMaxTable)
    return reponseErreur(400, "Fiche refusée : la table « " + table + " » a atteint sa taille maximale.");

  if (tableAbsente) emplacement = etat.tables.emplace(table, Json::array()).first;
  placer(etat.indexTables, table, *emplacement, position, record);
  noterDivergence(etat, table, id);
  if (retirerTombstones(etat, table, id)) etat.proprietaire.tombstonesDivergents = true;
  etat.applied_op_uuids.push_back(op);
  if (etat.applied_op_uuids.size() > kFenetreOperations)
    etat.applied_op_uuids.erase(etat.applied_op_uuids.begin(),
                                etat.applied_op_uuids.end() - static_cast<std::ptrdiff_t>(kFenetreOperations));
  mettreEnFile(
      etat, Json{{"op_uuid", op}, {"type", "upsert"}, {"table", table}, {"record", record}, {"utilisateur", auteur}});
  ChangementsRevision changements;
  changements.ecrite(table, id);
  conclure(ctx, std::move(changements));
  return reponseJson(200, Json{{"ok", true}, {"record", std::move(record)}, {"revision", etat.revision}});
}

HttpResponse supprimer(const ContexteEtat& ctx, const Json& corps, const std::string& table, const std::string& op,
                       const std::string& auteur, const std::string& maintenantIso) {
  EtatPartage& etat = ctx.etat;
  std::string id = texte(corps, "id");
  if (id.empty()) return reponseErreur(400, "Identifiant à supprimer manquant.");
  if (identifiantTropLong(id)) return reponseErreur(400, kIdentifiantTropLong);
  if (auto t = etat.tables.find(table); t != etat.tables.end() && t->is_array())
    retirerParId(etat.indexTables, table, *t, id);
  noterDivergence(etat, table, id);
  retirerTombstones(etat, table, id);
  etat.tombstones.push_back(Json{{"table", table}, {"id", id}, {"deleted_at", maintenantIso}, {"deleted_by", auteur}});
  etat.indexMarqueurs.ajoute(etat.tombstones, table, id);
  etat.proprietaire.tombstonesDivergents = true;
  etat.applied_op_uuids.push_back(op);
  mettreEnFile(etat, Json{{"op_uuid", op}, {"type", "delete"}, {"table", table}, {"id", id}, {"utilisateur", auteur}});
  ChangementsRevision changements;
  changements.retiree(table, id);
  changements.tombstones.emplace(table, id);
  conclure(ctx, std::move(changements));
  return reponseJson(200, Json{{"ok", true}, {"revision", etat.revision}});
}

}  // namespace

HttpResponse muter(const ContexteEtat& ctx, const Json& corps, std::string_view jeton) {
  EtatPartage& etat = ctx.etat;
  auto auth = authentifier(etat, jeton, ctx.maintenant);
  if (!auth.compte) return reponseErreur(401, auth.erreur);
  std::string role = estTexte(*auth.compte, "role") ? texte(*auth.compte, "role") : "lecteur";
  std::string auteur = estTexte(*auth.compte, "identifiant") ? texte(*auth.compte, "identifiant") : "collab";
  std::string type = texte(corps, "type");
  if (role == "lecteur") return reponseErreur(403, "Rôle Lecteur : accès strictement en lecture seule.");
  if (type == "delete" && role == "operateur")
    return reponseErreur(403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.");
  std::string table = texte(corps, "table");
  std::string op = texte(corps, "op_uuid");
  if (table.empty() || op.empty() || identifiantTropLong(table) || identifiantTropLong(op))
    return reponseErreur(400, "Paramètres de mutation incomplets (table/op_uuid).");
  // Only the module tables: the owner's store takes no collaborator change to accounts or settings.
  if (!tableCollaborateur(table))
    return reponseErreur(403, "Modification refusée : la table « " + firstChars(table, 60) +
                                  " » n'est pas modifiable depuis un appareil collaborateur.");
  if (operationAppliquee(etat, op)) {
    // Said only once the change is on disk: its first answer may have been withheld by a failed
    // write, which also left the state file behind. Otherwise nothing is written.
    ctx.exigeDisque = true;
    if (ctx.ecrivain != nullptr && ctx.ecrivain->enRetard()) enregistrerEtatWifi(ctx);
    return reponseJson(200, Json{{"ok", true}, {"idempotent", true}, {"revision", etat.revision}});
  }
  std::string maintenantIso = horodatageIso(ctx.maintenant);
  if (type == "upsert") return upsert(ctx, corps, table, op, auteur, maintenantIso);
  if (type == "delete") return supprimer(ctx, corps, table, op, auteur, maintenantIso);
  return reponseErreur(400, "Type de mutation inconnu.");
}

Json tirerMutations(const ContexteEtat& ctx) {
  EtatPartage& etat = ctx.etat;
  // This drain confirms that the owner took what the previous one handed over; what it hands over
  // now stays on disk until the next one, so a crash before the answer reaches the owner loses
  // nothing (the owner's store recognises a change it already holds).
  bool change = !etat.mutationsRemises.empty() || !etat.mutations.empty() || etat.comptes_maj_en_attente ||
                etat.invitations_maj_en_attente;
  etat.mutationsRemises = std::move(etat.mutations);
  etat.mutations.clear();
  Json mutations = Json::array();
  for (const auto& m : etat.mutationsRemises) mutations.push_back(m.valeur);
  Json comptes = nullptr, invitations = nullptr;
  if (etat.comptes_maj_en_attente) {
    comptes = etat.comptes;
    etat.comptes_maj_en_attente = false;
  }
  if (etat.invitations_maj_en_attente) {
    invitations = etat.invitations;
    etat.invitations_maj_en_attente = false;
  }
  // Even when nothing changed: after a failed write the file is rewritten whole, so disk and
  // memory agree again as soon as the disk allows.
  if (change)
    enregistrerFileMutations(ctx);
  else
    journaliserMutations(ctx);
  return Json{{"mutations", std::move(mutations)},
              {"comptes_maj", std::move(comptes)},
              {"invitations_maj", std::move(invitations)},
              {"sessions", sessionsActives(etat, ctx.maintenant)},
              {"revision", etat.revision}};
}

}  // namespace talvor::partage
