/*
 * Keeps changes made on the server, keyed by account id and invitation code; each account change
 * holds its credential fields before and after. The noter functions record a change, and the poser
 * functions lay the records over a newly installed list, erasing those that no longer apply.
 * changementsEnJson and reprendreChangements carry the records through the queue file.
 * reprendreListesCompletes derives records from the whole lists of an older file.
 */
#include "sharing/state/server_changes.hpp"

#include <array>

#include "sharing/state/sessions.hpp"

namespace talvor::partage {

namespace {

// Only these fields are compared and copied, so the owner's edits to other fields never make a
// server change give way.
constexpr std::array<const char*, 4> kChampsIdentifiants = {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex",
                                                            "premier_acces"};

bool statutModifiableParServeur(const std::string& statut) { return statut == "active" || statut == "reservee"; }

}  // namespace

// A field that is absent is left out, so an account lacking a field differs from one holding it.
Json champsIdentifiants(const Json& compte) {
  Json champs = Json::object();
  for (const char* cle : kChampsIdentifiants)
    if (const Json* v = champ(compte, cle)) champs[cle] = *v;
  return champs;
}

void noterChangementCompte(EtatPartage& etat, const Json& compte, Json avant) {
  std::string id = texte(compte, "id");
  // try_emplace keeps the first avant when the server changes an account twice, so the record
  // spans from the fields the owner last had to the latest ones; apres is always refreshed.
  auto [it, nouveau] = etat.changementsComptes.try_emplace(id, ChangementCompte{std::move(avant), Json::object()});
  it->second.apres = champsIdentifiants(compte);
  etat.comptes_maj_en_attente = true;
}

void noterStatutInvitation(EtatPartage& etat, const std::string& code, const std::string& statut) {
  etat.changementsInvitations[code] = statut;
  etat.invitations_maj_en_attente = true;
}

namespace {

// Lays one change over the present list; false when it is done or gives way.
bool poserCompte(EtatPartage& etat, const std::string& id, const ChangementCompte& changement) {
  Json* compte = etat.comptes.is_array() ? compteParId(etat.comptes, id) : nullptr;
  // Taken by the owner, overtaken by the owner's own change, or the account is gone.
  if (compte == nullptr || champsIdentifiants(*compte) != changement.avant) return false;
  // Only the fields present in apres are written; a field present in avant but missing from apres
  // stays as it is.
  for (const auto& [cle, valeur] : changement.apres.items()) (*compte)[cle] = valeur;
  etat.comptes_maj_en_attente = true;
  return true;
}

bool poserInvitation(EtatPartage& etat, const std::string& code, const std::string& statut) {
  if (!etat.invitations.is_array()) return false;
  bool aPoser = false;
  // The first pass checks whether any invitation with this code still holds a modifiable status
  // that differs from the target. If none does, the change is either shown already or the owner
  // moved the invitation to another status.
  for (const Json& i : etat.invitations)
    if (i.is_object() && texteEgal(i, "code", code) && statutModifiableParServeur(texte(i, "statut")) &&
        texte(i, "statut") != statut)
      aPoser = true;
  if (!aPoser) return false;
  // Every modifiable invitation with this code gets the status, including those that already hold
  // it.
  for (Json& i : etat.invitations)
    if (i.is_object() && texteEgal(i, "code", code) && statutModifiableParServeur(texte(i, "statut")))
      i["statut"] = statut;
  etat.invitations_maj_en_attente = true;
  return true;
}

}  // namespace

void poserChangementsComptes(EtatPartage& etat) {
  // A change that poserCompte returns false for is erased; the applied ones stay recorded until
  // the owner's list shows them.
  std::erase_if(etat.changementsComptes, [&](const auto& c) { return !poserCompte(etat, c.first, c.second); });
}

void poserChangementsInvitations(EtatPartage& etat) {
  std::erase_if(etat.changementsInvitations, [&](const auto& c) { return !poserInvitation(etat, c.first, c.second); });
}

namespace {

// A change read back from disk is laid over the present lists once; one already known is in place.
void reprendreCompte(EtatPartage& etat, const std::string& id, ChangementCompte changement) {
  // A change already in memory wins over the one on disk. A change from disk is kept only if it
  // still fits the present list; otherwise it is dropped.
  if (etat.changementsComptes.contains(id) || !poserCompte(etat, id, changement)) return;
  etat.changementsComptes.emplace(id, std::move(changement));
}

void reprendreInvitation(EtatPartage& etat, const std::string& code, const std::string& statut) {
  if (etat.changementsInvitations.contains(code) || !poserInvitation(etat, code, statut)) return;
  etat.changementsInvitations.emplace(code, statut);
}

}  // namespace

Json changementsEnJson(const EtatPartage& etat) {
  Json comptes = Json::array(), invitations = Json::array();
  for (const auto& [id, c] : etat.changementsComptes)
    comptes.push_back(Json{{"id", id}, {"avant", c.avant}, {"apres", c.apres}});
  for (const auto& [code, statut] : etat.changementsInvitations)
    invitations.push_back(Json{{"code", code}, {"statut", statut}});
  return Json{{"comptes", std::move(comptes)}, {"invitations", std::move(invitations)}};
}

void reprendreChangements(EtatPartage& etat, const Json& changements) {
  if (const Json* comptes = champ(changements, "comptes"); comptes && comptes->is_array())
    for (const Json& c : *comptes) {
      const Json* avant = champ(c, "avant");
      const Json* apres = champ(c, "apres");
      // Entries without a text id, or with an avant or apres that is not an object, are skipped.
      if (!estTexte(c, "id") || !avant || !avant->is_object() || !apres || !apres->is_object()) continue;
      reprendreCompte(etat, texte(c, "id"), ChangementCompte{*avant, *apres});
    }
  if (const Json* invitations = champ(changements, "invitations"); invitations && invitations->is_array())
    for (const Json& i : *invitations)
      if (estTexte(i, "code") && estTexte(i, "statut")) reprendreInvitation(etat, texte(i, "code"), texte(i, "statut"));
}

void reprendreListesCompletes(EtatPartage& etat, const Json* comptes, const Json* invitations) {
  // A stored account that had finished its first access, while the present one still has
  // premier_acces set, yields a record from the present fields to the stored ones. It is only
  // recorded here, and an existing record for that id stays.
  if (comptes && comptes->is_array() && etat.comptes.is_array())
    for (const Json& stocke : *comptes) {
      const Json* actuel = compteParId(etat.comptes, texte(stocke, "id"));
      if (actuel == nullptr || !estTexte(stocke, "id") || !estVrai(*actuel, "premier_acces") ||
          estVrai(stocke, "premier_acces"))
        continue;
      etat.changementsComptes.try_emplace(texte(stocke, "id"),
                                          ChangementCompte{champsIdentifiants(*actuel), champsIdentifiants(stocke)});
    }
  // Only statuses other than active and reservee are taken, since only those can have been set
  // from a modifiable status; reprendreInvitation applies them.
  if (invitations && invitations->is_array())
    for (const Json& i : *invitations)
      if (estTexte(i, "code") && estTexte(i, "statut") && !statutModifiableParServeur(texte(i, "statut")))
        reprendreInvitation(etat, texte(i, "code"), texte(i, "statut"));
}

}  // namespace talvor::partage
