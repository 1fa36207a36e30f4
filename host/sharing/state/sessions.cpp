/*
 * Sessions are JSON objects in etat.sessions holding a token, compte_id, creation, expiry and
 * activity times, and a revoquee flag. Accounts are found by id in etat.comptes. authentifier
 * checks a token and marks failing sessions revoked in place. rangerSessions prunes the list
 * before a sign-in, and the revoquer functions set the flag. Sessions are flagged rather than
 * removed, so a later request still finds its reason; sessionsRevoquees counts the flags.
 */
#include "sharing/state/sessions.hpp"

#include <algorithm>
#include <array>

#include "platform/random.hpp"
#include "sharing/text.hpp"
#include "text/constant_time.hpp"

namespace talvor::partage {

std::string nouveauJeton() {
  std::array<unsigned char, 32> octets{};
  plateforme::randomBytes(octets.data(), octets.size());
  // Each random byte becomes two hex digits, high half first, giving 64 characters.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string jeton;
  jeton.reserve(64);
  for (unsigned char o : octets) {
    jeton.push_back(kHex[o >> 4]);
    jeton.push_back(kHex[o & 0x0F]);
  }
  return jeton;
}

bool sessionActive(const Json& session, std::int64_t maintenant) {
  // A session is active only if it is not flagged, its expiry is strictly in the future, and its
  // last activity is present and at most 300000 ms old; a missing time means inactive.
  if (estVrai(session, "revoquee")) return false;
  auto expire = entier(session, "expire_le_ms");
  if (!expire || *expire <= maintenant) return false;
  auto activite = entier(session, "derniere_activite_ms");
  if (!activite) return false;
  return maintenant - *activite <= kInactiviteMaxMs;
}

Json sessionsActives(const EtatPartage& etat, std::int64_t maintenant) {
  Json liste = Json::array();
  for (const Json& s : etat.sessions)
    if (sessionActive(s, maintenant)) liste.push_back(s);
  return liste;
}

Json compteSansSecrets(const Json& compte) {
  Json copie = compte;
  if (copie.is_object()) {
    // Only the salt and the two hashes are removed; premier_acces and every other field remain.
    copie.erase("sel_hex");
    copie.erase("pin_hash_hex");
    copie.erase("mot_de_passe_hash_hex");
  }
  return copie;
}

Json* compteParId(Json& comptes, std::string_view id) {
  for (Json& c : comptes)
    if (estTexte(c, "id") && texte(c, "id") == id) return &c;
  return nullptr;
}

namespace {
Json* sessionParJeton(EtatPartage& etat, std::string_view jeton) {
  Json* trouvee = nullptr;
  // Every token is compared in full so the search time says nothing about stored tokens.
  for (Json& s : etat.sessions) {
    // The loop never stops early; the first matching session is the one returned.
    bool egal = texte::equalConstantTime(texte(s, "token"), jeton);
    if (egal && trouvee == nullptr) trouvee = &s;
  }
  return trouvee;
}
}  // namespace

ResultatAuthentification authentifier(EtatPartage& etat, std::string_view jeton, std::int64_t maintenant) {
  if (jeton.empty()) return {std::nullopt, "Jeton de session manquant."};
  Json* session = sessionParJeton(etat, jeton);
  if (session == nullptr || !session->is_object()) return {std::nullopt, "Session inconnue ou expirée."};
  if (estVrai(*session, "revoquee")) return {std::nullopt, "Session révoquée par le Propriétaire."};
  // A missing expiry counts as 0, so any positive time treats the session as expired and marks it
  // revoked.
  if (entier(*session, "expire_le_ms").value_or(0) < maintenant) {
    (*session)["revoquee"] = true;
    return {std::nullopt, "Session expirée (durée maximale de 24 heures atteinte)."};
  }
  // A missing activity time counts as no inactivity.
  std::int64_t inactivite = maintenant - entier(*session, "derniere_activite_ms").value_or(maintenant);
  if (inactivite > kInactiviteMaxMs) {
    (*session)["revoquee"] = true;
    return {std::nullopt, "Session expirée après 5 minutes d'inactivité."};
  }
  Json* compte = compteParId(etat.comptes, texte(*session, "compte_id"));
  // A session whose account is missing is refused but not marked revoked here.
  if (compte == nullptr) return {std::nullopt, "Compte collaborateur introuvable."};
  if (!estVrai(*compte, "actif")) {
    (*session)["revoquee"] = true;
    return {std::nullopt, "Ce compte a été révoqué par le Propriétaire."};
  }
  (*session)["derniere_activite_ms"] = maintenant;
  return {*compte, {}};
}

void rangerSessions(EtatPartage& etat, std::string_view compteId, std::int64_t maintenant) {
  if (!etat.sessions.is_array()) etat.sessions = Json::array();
  auto& liste = etat.sessions.get_ref<Json::array_t&>();
  // A session is removed when it is not an object, or when it is inactive and idle past the limit
  // or has no activity time. A session revoked 2 minutes ago stays so that its holder can learn
  // why; one idle for 6 minutes goes.
  auto perimee = [&](const Json& s) {
    if (!s.is_object()) return true;
    if (sessionActive(s, maintenant)) return false;
    auto activite = entier(s, "derniere_activite_ms");
    return !activite || maintenant - *activite > kInactiviteMaxMs;
  };
  liste.erase(std::remove_if(liste.begin(), liste.end(), perimee), liste.end());
  // The oldest session of the account by cree_le_ms is removed until fewer than 10 remain; with 10
  // sessions, one goes, leaving room for the new one. A missing creation time counts as 0, the
  // oldest.
  for (;;) {
    auto plusAncienne = liste.end();
    std::size_t nombre = 0;
    for (auto it = liste.begin(); it != liste.end(); ++it) {
      if (!texteEgal(*it, "compte_id", compteId)) continue;
      ++nombre;
      if (plusAncienne == liste.end() ||
          entier(*it, "cree_le_ms").value_or(0) < entier(*plusAncienne, "cree_le_ms").value_or(0))
        plusAncienne = it;
    }
    if (nombre < kSessionsParCompteMax) break;
    liste.erase(plusAncienne);
  }
}

void revoquerJeton(EtatPartage& etat, std::string_view jeton) {
  for (Json& s : etat.sessions) {
    if (!s.is_object()) continue;
    std::string t = texte(s, "token");
    // Sessions with an empty stored token are never matched, and every matching session is
    // flagged, not just the first.
    if (!t.empty() && texte::equalConstantTime(t, jeton)) s["revoquee"] = true;
  }
}

void revoquerSessionsSansCompteActif(EtatPartage& etat) {
  for (Json& s : etat.sessions) {
    if (!s.is_object()) continue;
    Json* compte = compteParId(etat.comptes, texte(s, "compte_id"));
    if (compte == nullptr || !estVrai(*compte, "actif")) s["revoquee"] = true;
  }
}

bool revoquerCompte(EtatPartage& etat, std::string_view compteId) {
  if (compteId.empty()) return false;
  bool change = false;
  for (Json& s : etat.sessions) {
    // Sessions already revoked are not counted as a change, so true means the state really moved.
    if (!s.is_object() || !texteEgal(s, "compte_id", compteId) || estVrai(s, "revoquee")) continue;
    s["revoquee"] = true;
    change = true;
  }
  Json* compte = etat.comptes.is_array() ? compteParId(etat.comptes, compteId) : nullptr;
  if (compte != nullptr) {
    const Json* actif = champ(*compte, "actif");
    // A missing actif, or any value other than false, is set to false.
    if (actif == nullptr || *actif != false) {
      (*compte)["actif"] = false;
      change = true;
    }
  }
  return change;
}

std::size_t sessionsRevoquees(const EtatPartage& etat) {
  return static_cast<std::size_t>(
      std::count_if(etat.sessions.begin(), etat.sessions.end(), [](const Json& s) { return estVrai(s, "revoquee"); }));
}

}  // namespace talvor::partage
