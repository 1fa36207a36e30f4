/*
 * Brings the owner's data into the shared state in two ways. appliquerInstantane installs a whole
 * snapshot; lireDelta checks a delta and appliquerDelta applies it on the revision the owner last
 * saw. The state keeps the owner's copy (proprietaire) beside the served tables, and queued
 * collaborator mutations are replayed over the owner's tables. Each accepted push raises the
 * revision and resets the cached shared text. A delta arriving before a complete snapshot, or with
 * a mismatched base, is answered with entierRequis.
 */
#include "sharing/endpoints/owner_push.hpp"

#include <set>
#include <utility>

#include "sharing/endpoints/snapshot_relay.hpp"
#include "sharing/rules/record_rules_check.hpp"
#include "sharing/state/held_changes.hpp"
#include "sharing/state/server_changes.hpp"
#include "sharing/state/sessions.hpp"
#include "sharing/state/state_file.hpp"
#include "sharing/text.hpp"

namespace talvor::partage {

namespace {

using Cle = std::pair<std::string, std::string>;  // (table, id)

// The owner's lists always win (revocations, roles, new invitations apply at once); the changes
// made on the server that the owner has not received yet are laid over them again.
void installerComptes(EtatPartage& etat, const Json& comptes) {
  etat.comptes = comptes;
  poserChangementsComptes(etat);
  revoquerSessionsSansCompteActif(etat);
}

void installerInvitations(EtatPartage& etat, const Json& invitations) {
  etat.invitations = invitations;
  poserChangementsInvitations(etat);
}

// Returns the field only when the given Json member predicate, such as &Json::is_array, accepts
// it. A missing field and one of another type both give nullptr, so callers treat a wrong type as
// absent.
const Json* dutype(const Json& objet, const char* cle, bool (Json::*type)() const noexcept) {
  const Json* v = champ(objet, cle);
  return v && (v->*type)() ? v : nullptr;
}

}  // namespace

void appliquerInstantane(EtatPartage& etat, const Json& instantane) {
  // Each text field is taken only when it is text; a missing or non-text field keeps the previous
  // value.
  if (estTexte(instantane, "app_nom")) etat.app_nom = texte(instantane, "app_nom");
  if (estTexte(instantane, "app_version")) etat.app_version = texte(instantane, "app_version");
  if (estTexte(instantane, "identifiant_paquet")) etat.identifiant_paquet = texte(instantane, "identifiant_paquet");
  if (const Json* s = dutype(instantane, "structure", &Json::is_object)) etat.structure = *s;
  const Json* comptes = dutype(instantane, "comptes", &Json::is_array);
  const Json* invitations = dutype(instantane, "invitations", &Json::is_array);
  const Json* tables = dutype(instantane, "tables", &Json::is_object);
  const Json* tombstones = dutype(instantane, "tombstones", &Json::is_array);
  DonneesProprietaire& proprietaire = etat.proprietaire;
  if (comptes) installerComptes(etat, *comptes);
  if (invitations) installerInvitations(etat, *invitations);
  // New tables make the index and the divergent-record list stale, so both are reset and the
  // pending mutations are replayed on the new tables.
  if (tables) {
    etat.tables = *tables;
    etat.indexTables.oublierTout();
    proprietaire.divergentes.clear();
    for (const auto& m : etat.mutations) rejouerSurTables(etat, m.valeur);
  }
  if (tombstones) {
    etat.tombstones = *tombstones;
    etat.indexMarqueurs.oublier();
    proprietaire.tombstonesDivergents = false;
  }
  // The owner's copy is kept only when all four parts arrived with the right type. Otherwise it is
  // reset, complete is false, and the next delta gets entierRequis.
  if (comptes && invitations && tables && tombstones) {
    proprietaire.complete = true;
    proprietaire.comptes = *comptes;
    proprietaire.invitations = *invitations;
    proprietaire.tables = *tables;
    proprietaire.tombstones = *tombstones;
    proprietaire.indexTables.oublierTout();
  } else {
    proprietaire = DonneesProprietaire{};
  }
  etat.revision += 1;
  etat.donneesPartageesTexte.reset();
  // The base is set after the revision bump, so a delta built on this snapshot must carry the new
  // revision; for example, revision 7 becomes 8 and the owner's next delta needs base 8.
  if (proprietaire.complete) proprietaire.base = etat.revision;
  etat.journal.vider(etat.revision, true);
}

namespace {

constexpr std::string_view kTropImbrique = "Delta refusé : imbrication trop profonde.";

std::string refus(std::string_view raison) { return "Delta refusé : " + std::string(raison); }

// An id is accepted only as a non-empty string of at most kLongueurMaxIdentifiant UTF-16 units; a
// null pointer or a non-string fails.
bool identifiantValide(const Json* v) {
  if (v == nullptr || !v->is_string()) return false;
  const auto& texteId = v->get_ref<const std::string&>();
  return !texteId.empty() && utf16Length(texteId) <= kLongueurMaxIdentifiant;
}

// The first invalid entry ends the check with its refusal text, and ops may already hold the
// entries read before it. lireDelta then returns the text, so the partial delta is dropped.
std::optional<std::string> lireTable(const std::string& nom, const Json& partie, OperationsTable& ops) {
  const std::string cite = "la table « " + firstChars(nom, 60) + " »";
  const Json* ecritures = champ(partie, "upserts");
  const Json* suppressions = champ(partie, "suppressions");
  if (!partie.is_object() || (ecritures && !ecritures->is_array()) || (suppressions && !suppressions->is_array()))
    return refus(cite + " est mal décrite.");
  if (suppressions)
    for (const Json& id : *suppressions) {
      if (!identifiantValide(&id)) return refus("identifiant à supprimer invalide dans " + cite + ".");
      ops.suppressions.push_back(id.get<std::string>());
    }
  if (!ecritures) return std::nullopt;
  // Module records meet the store's rules (as a collaborator's change does); the others only need
  // an id and a depth a snapshot can carry.
  const bool module = tableCollaborateur(nom);
  // Non-module records are limited three levels below kProfondeurMax; the margin matches where a
  // record sits in a snapshot: tables object, table list, record.
  for (const Json& fiche : *ecritures) {
    if (!fiche.is_object() || !identifiantValide(champ(fiche, "id")))
      return refus("fiche sans identifiant valide dans " + cite + ".");
    if (module) {
      if (auto defaut = defautFiche(fiche))
        return "Delta refusé (fiche « " + firstChars(texte(fiche, "id"), 60) + " » de " + cite + ") : " + *defaut;
    } else if (imbricationDepasse(fiche, kProfondeurMax - 3)) {
      return std::string(kTropImbrique);
    }
    ops.ecritures.push_back(fiche);
  }
  return std::nullopt;
}

// A list or object that replaces the server's: its type, and a depth a snapshot can carry.
std::optional<std::string> lirePartie(const Json& arguments, const char* cle, bool liste, std::optional<Json>& dans) {
  const Json* v = champ(arguments, cle);
  // A missing or null part leaves `dans` empty, which appliquerDelta treats as unchanged; only a
  // present value of the wrong type or depth is refused.
  if (v == nullptr || v->is_null()) return std::nullopt;
  if (liste ? !v->is_array() : !v->is_object())
    return refus("« " + std::string(cle) + (liste ? " » doit être une liste." : " » doit être un objet."));
  if (imbricationDepasse(*v, kProfondeurMax - 1)) return std::string(kTropImbrique);
  dans = *v;
  return std::nullopt;
}

std::optional<std::string> lireMarqueurs(const Json& arguments, std::vector<Json>& dans) {
  const Json* v = champ(arguments, "tombstones");
  if (v == nullptr || v->is_null()) return std::nullopt;
  if (!v->is_array()) return refus("« tombstones » doit être une liste.");
  // A marker needs a valid table and id; its depth limit sits two levels below kProfondeurMax, as
  // markers sit in a list inside the snapshot.
  for (const Json& t : *v) {
    if (!t.is_object() || !identifiantValide(champ(t, "table")) || !identifiantValide(champ(t, "id")))
      return refus("marque de suppression illisible.");
    if (imbricationDepasse(t, kProfondeurMax - 2)) return std::string(kTropImbrique);
    dans.push_back(t);
  }
  return std::nullopt;
}

}  // namespace

std::variant<DeltaProprietaire, std::string> lireDelta(const Json& arguments) {
  DeltaProprietaire delta;
  auto base = entierPositif(arguments, "base");
  if (!base) return refus("révision de base manquante.");
  delta.base = *base;
  if (const Json* tables = champ(arguments, "tables"); tables && !tables->is_null()) {
    if (!tables->is_object()) return refus("« tables » doit être un objet.");
    for (const auto& [nom, partie] : tables->items()) {
      // Table names follow the same rule as ids: non-empty and at most kLongueurMaxIdentifiant
      // UTF-16 units.
      if (nom.empty() || utf16Length(nom) > kLongueurMaxIdentifiant) return refus("nom de table invalide.");
      if (auto erreur = lireTable(nom, partie, delta.tables[nom])) return *erreur;
    }
  }
  if (auto erreur = lireMarqueurs(arguments, delta.tombstones)) return *erreur;
  if (auto erreur = lirePartie(arguments, "comptes", true, delta.comptes)) return *erreur;
  if (auto erreur = lirePartie(arguments, "invitations", true, delta.invitations)) return *erreur;
  if (auto erreur = lirePartie(arguments, "structure", false, delta.structure)) return *erreur;
  // en_attente is taken as it is, of any type, and only interpreted by retenirRemises when the
  // delta is applied.
  if (const Json* enAttente = champ(arguments, "en_attente")) delta.enAttente = *enAttente;
  return delta;
}

namespace {

Cle cleMarqueur(const Json& t) { return {texte(t, "table"), texte(t, "id")}; }

// The delta on the owner's copy; true when its markers changed.
bool appliquerAuProprietaire(DonneesProprietaire& proprietaire, const DeltaProprietaire& delta) {
  // Ids written by this delta; a record written again cancels any older marker with the same
  // (table, id).
  std::set<Cle> ecrites;
  for (const auto& [nom, ops] : delta.tables) {
    auto tableau = proprietaire.tables.find(nom);
    // A table comes to be with its first record, not with a removal.
    if (tableau == proprietaire.tables.end() && ops.ecritures.empty()) continue;
    if (tableau == proprietaire.tables.end()) tableau = proprietaire.tables.emplace(nom, Json::array()).first;
    appliquerOperations(proprietaire.indexTables, nom, *tableau, ops);
    for (const Json& fiche : ops.ecritures) ecrites.emplace(nom, texte(fiche, "id"));
  }
  // With no writes and no new markers the marker list cannot change, so it is left untouched.
  if (ecrites.empty() && delta.tombstones.empty()) return false;
  bool change = false;
  Json gardes = Json::array();
  std::map<Cle, std::size_t> positions;
  // Kept markers stay in order. positions maps each key to its index in gardes, so a delta marker
  // with the same key replaces it in place. Example: with old markers A and B, B rewritten and a
  // new marker for A, gardes becomes [A'] and change is true.
  for (Json& t : proprietaire.tombstones) {
    Cle cle = cleMarqueur(t);
    if (ecrites.contains(cle)) {
      change = true;
      continue;
    }
    positions.try_emplace(std::move(cle), gardes.size());
    gardes.push_back(std::move(t));
  }
  for (const Json& t : delta.tombstones) {
    auto [position, nouvelle] = positions.try_emplace(cleMarqueur(t), gardes.size());
    if (nouvelle)
      gardes.push_back(t);
    else
      gardes[position->second] = t;
    change = true;
  }
  proprietaire.tombstones = std::move(gardes);
  return change;
}

// The served tables made what a whole install of the owner's copy would make them: the tables
// collaborators changed since, and those the queue writes to, are taken again from the owner's copy
// and the queue replayed over them; the others take the delta in place. Fills `changements` with
// every record that may differ from before.
void rebatirTables(EtatPartage& etat, const DeltaProprietaire& delta, ChangementsRevision& changements) {
  DonneesProprietaire& proprietaire = etat.proprietaire;
  // divergentes is taken over and left empty; replaying mutations below may fill it again, and
  // those ids are merged into touchees at the end.
  auto touchees = std::move(proprietaire.divergentes);
  proprietaire.divergentes.clear();
  std::set<std::string> aReprendre;
  for (const auto& [nom, ids] : touchees) aReprendre.insert(nom);
  // Every table a queued mutation names is rebuilt too, so replays start from the owner's data and
  // not from a table they already changed.
  for (const auto& m : etat.mutations)
    if (std::string nom = texte(m.valeur, "table"); !nom.empty()) aReprendre.insert(nom);

  for (const auto& [nom, ops] : delta.tables) {
    for (const auto& id : ops.suppressions) touchees[nom].insert(id);
    for (const Json& fiche : ops.ecritures) touchees[nom].insert(texte(fiche, "id"));
    if (aReprendre.contains(nom)) continue;
    auto tableau = etat.tables.find(nom);
    if (tableau == etat.tables.end()) {
      if (ops.ecritures.empty()) continue;
      tableau = etat.tables.emplace(nom, Json::array()).first;
    } else if (!tableau->is_array()) {
      aReprendre.insert(nom);
      continue;
    }
    appliquerOperations(etat.indexTables, nom, *tableau, ops);
  }
  // A rebuilt table is copied from the owner's data, or removed when the owner has none, and its
  // index entries are dropped before the mutations are replayed.
  for (const auto& nom : aReprendre) {
    if (auto chezLui = proprietaire.tables.find(nom); chezLui != proprietaire.tables.end())
      etat.tables[nom] = *chezLui;
    else
      etat.tables.erase(nom);
    etat.indexTables.oublierTable(nom);
  }
  for (const auto& m : etat.mutations)
    if (aReprendre.contains(texte(m.valeur, "table"))) rejouerSurTables(etat, m.valeur);
  for (const auto& [nom, ids] : proprietaire.divergentes) touchees[nom].insert(ids.begin(), ids.end());

  // Each touched id is reported by whether it exists after the rebuild: present ids as written,
  // absent ones as removed. An id the delta deletes but a replayed mutation writes again is
  // therefore still reported as written.
  for (const auto& [nom, ids] : touchees) {
    auto tableau = etat.tables.find(nom);
    for (const auto& id : ids) {
      const bool present = tableau != etat.tables.end() && etat.indexTables.chercher(nom, *tableau, id).has_value();
      if (present)
        changements.ecrite(nom, id);
      else
        changements.retiree(nom, id);
    }
  }
}

Json entierRequis() { return Json{{"ok", false}, {"entier_requis", true}}; }

}  // namespace

Json appliquerDelta(const ContexteEtat& ctx, const DeltaProprietaire& delta) {
  EtatPartage& etat = ctx.etat;
  DonneesProprietaire& proprietaire = etat.proprietaire;
  // A delta applies only on the exact revision the owner's complete copy was based on; for
  // example, base 8 against proprietaire.base 9 asks for a whole snapshot instead.
  if (!proprietaire.complete || proprietaire.base != delta.base) return entierRequis();
  // A table the owner's data holds as something else than a list takes no record: the whole
  // snapshot says what it is.
  for (const auto& [nom, ops] : delta.tables)
    if (auto t = proprietaire.tables.find(nom); t != proprietaire.tables.end() && !t->is_array()) return entierRequis();

  // Checked: from here on nothing is refused.
  const bool retenues = retenirRemises(etat, delta.enAttente);
  // The revoked-session count is read before the accounts are reinstalled, so the state file is
  // written below only if that count changes.
  const std::size_t revoquees = sessionsRevoquees(etat);
  ChangementsRevision changements;
  const bool marqueursChanges = appliquerAuProprietaire(proprietaire, delta);
  rebatirTables(etat, delta, changements);
  // Served markers are replaced by the owner's only when they changed here or had been marked
  // divergent, and the marker index is dropped with them.
  if (marqueursChanges || proprietaire.tombstonesDivergents) {
    etat.tombstones = proprietaire.tombstones;
    etat.indexMarqueurs.oublier();
    proprietaire.tombstonesDivergents = false;
  }
  for (const Json& t : delta.tombstones) changements.tombstones.insert(cleMarqueur(t));
  // Accounts and invitations are reinstalled even when the delta carries none, so the server's own
  // changes are laid over the owner's lists again.
  if (delta.comptes) proprietaire.comptes = *delta.comptes;
  if (delta.invitations) proprietaire.invitations = *delta.invitations;
  installerComptes(etat, proprietaire.comptes);
  installerInvitations(etat, proprietaire.invitations);
  if (delta.structure) etat.structure = *delta.structure;
  changements.comptes = delta.comptes.has_value();
  changements.structure = delta.structure.has_value();

  // As with a snapshot, the new revision becomes the base the owner's next delta must carry.
  etat.revision += 1;
  etat.donneesPartageesTexte.reset();
  proprietaire.base = etat.revision;
  changements.revision = etat.revision;
  etat.journal.ajouter(std::move(changements));
  // The mutation queue is saved only when retenirRemises reported that it retained something.
  if (retenues) enregistrerFileMutations(ctx);
  // Sessions ended by the owner's accounts stay ended after a restart.
  if (sessionsRevoquees(etat) != revoquees) enregistrerEtatWifi(ctx);
  reserverRevisions(ctx);
  return Json{{"ok", true}, {"revision", etat.revision}};
}

}  // namespace talvor::partage
