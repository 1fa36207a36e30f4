/*
 * Serves the sign-in endpoints: server info, an account's salt, joining by invitation code,
 * sign-in and sign-out. Accounts are found by lower-cased identifiant in the shared state's
 * account list. Repeated failures are slowed through the state's brake, keyed by "ip:<source>" and
 * "compte:<identifiant>", and the wait is checked before any code or PIN is compared. Invitation
 * and account edits are noted as server-side changes and then saved with enregistrerFileMutations;
 * new or revoked sessions are saved with enregistrerEtatWifi.
 */
#include "sharing/endpoints/sign_in.hpp"

#include <algorithm>

#include "sharing/http/http_request.hpp"
#include "sharing/state/server_changes.hpp"
#include "sharing/state/sessions.hpp"
#include "sharing/state/state_file.hpp"
#include "sharing/text.hpp"
#include "text/constant_time.hpp"

namespace talvor::partage {

namespace {

// Stored identifiants are compared lower-cased, so every caller lower-cases what it looks up.
std::string identifiantMinuscule(const Json& compte) { return toLower(texte(compte, "identifiant")); }

// The first match wins; the pointer points into `comptes` and stays valid only while that list is
// not changed.
const Json* compteParIdentifiant(const Json& comptes, const std::string& identifiant) {
  for (const Json& c : comptes)
    if (identifiantMinuscule(c) == identifiant) return &c;
  return nullptr;
}

// Source 0 gives an empty key, which turns off per-source slowing: attenteMs then returns 0 and
// echec records nothing. Source 3232235777 gives "ip:3232235777".
std::string cleSource(std::uint32_t source) { return source == 0 ? std::string() : "ip:" + std::to_string(source); }

std::int64_t attenteMs(const EtatPartage& etat, const std::string& cle, std::int64_t maintenant) {
  return cle.empty() ? 0 : etat.frein.attenteMs(cle, maintenant);
}

// An attempt that is not checked says so, with the wait left: a right PIN or code typed meanwhile
// must not read as a wrong one.
HttpResponse tropDeTentatives(std::int64_t attenteMs) {
  // Rounds up, so a wait that is still running never reads as 0 s: 1500 ms gives 2 s, and 1 ms
  // gives 1 s.
  const std::int64_t secondes = (attenteMs + 999) / 1000;
  return reponseErreur(429, "Trop de tentatives : réessayez dans " + std::to_string(secondes) + " s.");
}

void echec(EtatPartage& etat, const std::string& cle, std::int64_t maintenant) {
  if (!cle.empty()) etat.frein.echec(cle, maintenant);
}

// An empty hash means the account has no password, and connecter then skips the password check.
bool aMotDePasse(const Json& compte) { return !texte(compte, "mot_de_passe_hash_hex").empty(); }

// A role that is missing or not text reads as "operateur".
std::string roleOuOperateur(const Json& compte) {
  return estTexte(compte, "role") ? texte(compte, "role") : std::string("operateur");
}

// Trimmed and lower-cased in the same way connecter treats a typed identifiant.
std::string identifiantDeRequete(std::string_view query) {
  return toLower(trim(queryParameter(query, "identifiant").value_or(std::string())));
}

}  // namespace

HttpResponse repondreInfo(const EtatPartage& etat) {
  // Falls back to the default name when the structure has no text "nomOrganisme".
  std::string nom = estTexte(etat.structure, "nomOrganisme") ? texte(etat.structure, "nomOrganisme") : "Mon Entreprise";
  return reponseJson(200, Json{{"mode_principal", true},
                               {"app_nom", etat.app_nom},
                               {"app_version", etat.app_version},
                               {"structure_nom", nom},
                               {"revision", etat.revision}});
}

HttpResponse repondreSel(const EtatPartage& etat, std::string_view query) {
  // No slowing is applied here. An unknown identifiant (404) and a revoked account (403) get
  // different answers.
  const Json* compte = compteParIdentifiant(etat.comptes, identifiantDeRequete(query));
  if (compte == nullptr) return reponseErreur(404, "Identifiant collaborateur introuvable sur l'appareil maître.");
  if (!estVrai(*compte, "actif")) return reponseErreur(403, "Ce compte a été révoqué par le Propriétaire.");
  return reponseJson(200, Json{{"ok", true},
                               {"sel_hex", texte(*compte, "sel_hex")},
                               {"a_mot_de_passe", aMotDePasse(*compte)},
                               {"premier_acces", estVrai(*compte, "premier_acces")}});
}

HttpResponse rejoindre(const ContexteEtat& ctx, const Json& corps, std::uint32_t source) {
  EtatPartage& etat = ctx.etat;
  std::string code(trim(texte(corps, "code")));
  const std::string cle = cleSource(source);
  constexpr std::string_view kIntrouvable = "Code d'invitation introuvable sur l'appareil maître.";
  // Codes are six digits: a source that keeps missing is not let through to guess on.
  if (std::int64_t attente = attenteMs(etat, cle, ctx.maintenant); attente > 0) return tropDeTentatives(attente);
  // Looks for an exact match on the trimmed code; the first matching invitation is used.
  Json* invitation = nullptr;
  for (Json& i : etat.invitations)
    if (i.is_object() && texte(i, "code") == code) {
      invitation = &i;
      break;
    }
  // Only a code that matches nothing counts as a failure; used, cancelled or expired codes do not.
  if (invitation == nullptr) {
    echec(etat, cle, ctx.maintenant);
    return reponseErreur(404, kIntrouvable);
  }
  std::string statut = texte(*invitation, "statut");
  if (statut == "consommee") return reponseErreur(400, "Cette invitation a déjà été utilisée.");
  if (statut == "annulee") return reponseErreur(400, "Cette invitation a été annulée.");
  // A missing or zero expiry means the invitation never expires. An expired one is marked
  // "expiree" in the list and noted, and the change is saved before the refusal goes out.
  if (auto expire = entier(*invitation, "expire_le_ms"); expire && *expire != 0 && *expire < ctx.maintenant) {
    (*invitation)["statut"] = "expiree";
    noterStatutInvitation(etat, code, "expiree");
    enregistrerFileMutations(ctx);
    return reponseErreur(400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
  }
  std::string collaborateur = texte(*invitation, "collaborateur_id");
  std::string identifiant = toLower(texte(*invitation, "identifiant"));
  const Json* compte = nullptr;
  // The account is matched by collaborateur_id or by the invitation's identifiant, whichever comes
  // first in account order.
  for (const Json& c : etat.comptes)
    if ((estTexte(c, "id") && texte(c, "id") == collaborateur) || identifiantMinuscule(c) == identifiant) {
      compte = &c;
      break;
    }
  if (compte == nullptr) return reponseErreur(404, "Compte collaborateur associé introuvable.");
  if (!estVrai(*compte, "actif")) return reponseErreur(403, "Ce compte collaborateur a été révoqué.");
  (*invitation)["statut"] = "reservee";
  noterStatutInvitation(etat, code, "reservee");
  enregistrerFileMutations(ctx);
  // The salt is returned so the client can hash the PIN and password it then sends to connecter.
  return reponseJson(200, Json{{"ok", true},
                               {"identifiant", texte(*compte, "identifiant")},
                               {"nom_complet", texte(*compte, "nom_complet")},
                               {"role", roleOuOperateur(*compte)},
                               {"premier_acces", estVrai(*compte, "premier_acces")},
                               {"a_mot_de_passe", aMotDePasse(*compte)},
                               {"sel_hex", texte(*compte, "sel_hex")}});
}

HttpResponse connecter(const ContexteEtat& ctx, const Json& corps, std::uint32_t source) {
  EtatPartage& etat = ctx.etat;
  std::string identifiant = toLower(trim(texte(corps, "identifiant")));
  std::string pin = texte(corps, "pin_hash_hex");
  std::string motDePasse = texte(corps, "mot_de_passe_hash_hex");
  std::string codeInvite(trim(texte(corps, "code_invite")));
  std::string nouveauSel = texte(corps, "nouveau_sel_hex");
  std::string nouveauPin = texte(corps, "nouveau_pin_hash_hex");
  std::string nouveauMdp = texte(corps, "nouveau_mdp_hash_hex");
  // A device label is cut to its first 80 characters.
  std::string appareil =
      estTexte(corps, "device_label") ? firstChars(texte(corps, "device_label"), 80) : "Appareil collaborateur";

  Json* compte = nullptr;
  for (Json& c : etat.comptes)
    if (identifiantMinuscule(c) == identifiant) {
      compte = &c;
      break;
    }
  const std::string cleIp = cleSource(source);
  // An unknown identifiant counts only against the source, since there is no account to key on.
  if (compte == nullptr) {
    echec(etat, cleIp, ctx.maintenant);
    return reponseErreur(401, "Identifiant introuvable sur l'appareil maître.");
  }
  // A revoked account is refused before the wait check and without a failure being recorded.
  if (!estVrai(*compte, "actif"))
    return reponseErreur(403, "Ce compte collaborateur a été révoqué par le Propriétaire.");
  // PINs are six digits: after a few misses for this account or from this source, attempts
  // wait longer and longer before they are checked at all.
  const std::string cleCompte = "compte:" + identifiant;
  // The longer of the two waits applies, so neither a single source nor many sources can keep
  // guessing one account's PIN at full speed.
  if (std::int64_t attente =
          std::max(attenteMs(etat, cleCompte, ctx.maintenant), attenteMs(etat, cleIp, ctx.maintenant));
      attente > 0)
    return tropDeTentatives(attente);
  // An empty PIN is always refused, even when the stored hash is empty.
  if (pin.empty() || !texte::equalConstantTime(pin, texte(*compte, "pin_hash_hex"))) {
    echec(etat, cleCompte, ctx.maintenant);
    echec(etat, cleIp, ctx.maintenant);
    return reponseErreur(401, "Code PIN incorrect.");
  }
  std::string motDePasseAttendu = texte(*compte, "mot_de_passe_hash_hex");
  // The password is checked only when the account has one.
  if (!motDePasseAttendu.empty() && !texte::equalConstantTime(motDePasse, motDePasseAttendu)) {
    echec(etat, cleCompte, ctx.maintenant);
    echec(etat, cleIp, ctx.maintenant);
    return reponseErreur(401, "Mot de passe incorrect.");
  }
  // Only the account's count is cleared; the source keeps its record of failures.
  etat.frein.reussite(cleCompte);
  bool changeSurServeur = false;
  if (estVrai(*compte, "premier_acces")) {
    // On first access the old PIN has just been checked; without all three new values no session
    // is opened and nothing changes.
    if (nouveauSel.empty() || nouveauPin.empty() || nouveauMdp.empty())
      return reponseErreur(400,
                           "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et "
                           "votre nouveau PIN à 6 chiffres.");
    // The identity fields as they stood before the edit go with the new account into the server
    // change queue.
    Json avant = champsIdentifiants(*compte);
    (*compte)["sel_hex"] = nouveauSel;
    (*compte)["pin_hash_hex"] = nouveauPin;
    (*compte)["mot_de_passe_hash_hex"] = nouveauMdp;
    (*compte)["premier_acces"] = false;
    noterChangementCompte(etat, *compte, std::move(avant));
    changeSurServeur = true;
  }
  if (!codeInvite.empty()) {
    bool consommee = false;
    // Every invitation with this code is consumed, whatever its status; a code that matches
    // nothing is ignored.
    for (Json& i : etat.invitations)
      if (i.is_object() && texte(i, "code") == codeInvite) {
        i["statut"] = "consommee";
        consommee = true;
      }
    if (consommee) {
      noterStatutInvitation(etat, codeInvite, "consommee");
      changeSurServeur = true;
    }
  }
  rangerSessions(etat, texte(*compte, "id"), ctx.maintenant);
  std::string jeton = nouveauJeton();
  // The new session lasts kDureeSessionMs from now; its token is the only credential sent back.
  etat.sessions.push_back(Json{{"token", jeton},
                               {"compte_id", texte(*compte, "id")},
                               {"identifiant", texte(*compte, "identifiant")},
                               {"nom_complet", texte(*compte, "nom_complet")},
                               {"role", roleOuOperateur(*compte)},
                               {"device_label", appareil},
                               {"cree_le_ms", ctx.maintenant},
                               {"derniere_activite_ms", ctx.maintenant},
                               {"expire_le_ms", ctx.maintenant + kDureeSessionMs},
                               {"revoquee", false}});
  // The change queue is saved only when an account or invitation changed; the session list is
  // always saved.
  if (changeSurServeur) enregistrerFileMutations(ctx);
  enregistrerEtatWifi(ctx);
  return reponseJson(200, Json{{"ok", true},
                               {"token", jeton},
                               {"compte", compteSansSecrets(*compte)},
                               {"structure", etat.structure},
                               {"revision", etat.revision}});
}

HttpResponse deconnecter(const ContexteEtat& ctx, std::string_view jeton) {
  // Sign-out always answers ok, whether or not the token was known.
  revoquerJeton(ctx.etat, jeton);
  enregistrerEtatWifi(ctx);
  return reponseJson(200, Json{{"ok", true}});
}

}  // namespace talvor::partage
