/*
 * Builds the JSON fixtures that the sharing tests feed to the tool and send over HTTP: accounts,
 * records, a full snapshot, sign-in bodies, mutation envelopes and random UUIDs. Every hash comes
 * from empreinte, which is deterministic. So the PIN and password hashes that compteEssai stores
 * for an identifier equal the ones corpsConnexion later sends for it. instantaneEssai puts
 * accounts from compteEssai and records from enregistrementEssai into one snapshot, and upsert
 * wraps a record for the mutate endpoint, usually with an op_uuid from nouvelUuid.
 */
#include "sharing/tests/socket/instantane_essai.hpp"

#include <cstdio>
#include <random>

namespace talvor::partage::essai {

std::string empreinte(const std::string& graine) {
  // FNV-1a stretched over 64 characters: stable and hex, which is all the server looks at.
  std::string hex;
  std::uint64_t h = 1469598103934665603ULL;
  // h is set once and carries over between rounds, so each 16-character piece depends on all the
  // earlier ones. Each round hashes the seed followed by the current length in decimal, so for
  // "pin:awa" the rounds hash "pin:awa0", "pin:awa16", "pin:awa32" and "pin:awa48". Four rounds
  // give exactly 64 characters.
  while (hex.size() < 64) {
    for (unsigned char c : graine + std::to_string(hex.size())) h = (h ^ c) * 1099511628211ULL;
    // 17 bytes hold the 16 hex digits plus the terminating NUL that snprintf writes.
    char morceau[17];
    std::snprintf(morceau, sizeof morceau, "%016llx", static_cast<unsigned long long>(h));
    hex += morceau;
  }
  return hex;
}

// The "pin:" and "mdp:" prefixes keep the PIN hash and the password hash of one identifier apart.
std::string pinHash(const std::string& identifiant) { return empreinte("pin:" + identifiant); }
std::string motDePasseHash(const std::string& identifiant) { return empreinte("mdp:" + identifiant); }

Json compteEssai(const std::string& identifiant, const std::string& role, bool premierAcces, bool actif) {
  // The salt is the first 32 hex characters of a separate "sel:" seed, and the display name simply
  // repeats the identifier.
  return Json{{"id", "compte-" + identifiant},
              {"identifiant", identifiant},
              {"nom_affiche", identifiant},
              {"nom_complet", "Frère " + identifiant},
              {"role", role},
              {"sel_hex", empreinte("sel:" + identifiant).substr(0, 32)},
              {"pin_hash_hex", pinHash(identifiant)},
              {"mot_de_passe_hash_hex", motDePasseHash(identifiant)},
              {"actif", actif},
              {"premier_acces", premierAcces},
              {"telephone_whatsapp", "+225 07 00 00 00"},
              {"cree_le", "2026-01-04T08:00:00.000Z"}};
}

Json enregistrementEssai(const std::string& table, const std::string& id, int version) {
  // op_uuid is derived from the id, so id "caisse_velisa-0" gives "op-caisse_velisa-0". The
  // observations field carries an em dash and French quotation marks, so every record holds
  // non-ASCII UTF-8 text.
  return Json{{"id", id},
              {"op_uuid", "op-" + id},
              {"version_enregistrement", version},
              {"cree_le", "2026-01-04T08:00:00.000Z"},
              {"modifie_le", "2026-01-04T08:00:00.000Z"},
              {"est_exemple", false},
              {"est_formation", false},
              {"statut", "Validée"},
              {"observations", "Fiche " + id + " de la table " + table + " — offrande « spéciale »"},
              {"montant_verse", 25000}};
}

Json instantaneEssai(int enregistrementsParTable, int collaborateursEnPlus) {
  // The owner account is written out by hand. It has no password hash and no premier_acces field,
  // and its salt seed is "sel:p" rather than its identifier.
  Json comptes = Json::array({
      Json{{"id", "compte-proprietaire"},
           {"identifiant", "Pasteur"},
           {"nom_complet", "Pasteur Kouassi"},
           {"role", "proprietaire"},
           {"sel_hex", empreinte("sel:p").substr(0, 32)},
           {"pin_hash_hex", pinHash("Pasteur")},
           {"actif", true}},
      compteEssai("marie", "gestionnaire"),
      compteEssai("paul", "operateur"),
      compteEssai("luc", "lecteur"),
      compteEssai("awa", "operateur", true),
      compteEssai("jean", "gestionnaire", false, false),
  });
  for (int i = 0; i < collaborateursEnPlus; ++i) {
    char nom[32];
    // Names run "collab00", "collab01" and so on. From 100 on they grow to three digits, which
    // still fits the 32-byte buffer.
    std::snprintf(nom, sizeof nom, "collab%02d", i);
    comptes.push_back(compteEssai(nom, "gestionnaire"));
  }
  Json tables = Json::object();
  for (const char* t : kTables) {
    Json lignes = Json::array();
    for (int i = 0; i < enregistrementsParTable; ++i) {
      // Ids have the form "<table>-<i>", so the third record of reunions_priere is
      // "reunions_priere-2", and each record starts at version 1.
      lignes.push_back(enregistrementEssai(t, std::string(t) + "-" + std::to_string(i)));
    }
    tables[t] = lignes;
  }
  // The invitation points at "compte-awa", the id that compteEssai gives the "awa" account, which
  // is created at first access.
  return Json{{"app_nom", "TALVOR Velisa Pro"},
              {"app_version", "2.1.0"},
              {"identifiant_paquet", kPaquet},
              {"structure", {{"nomOrganisme", kNomOrganisme}, {"devise", "FCFA"}}},
              {"comptes", comptes},
              {"invitations", Json::array({Json{{"code", kCodeInvitation},
                                                {"collaborateur_id", "compte-awa"},
                                                {"identifiant", "awa"},
                                                {"statut", "active"},
                                                {"expire_le_ms", 4102444800000LL}}})},
              {"tables", tables},
              {"tombstones", Json::array()}};
}

Json corpsConnexion(const std::string& identifiant) {
  // Sends both the PIN hash and the password hash that compteEssai stores for the same identifier.
  return Json{{"identifiant", identifiant},
              {"pin_hash_hex", pinHash(identifiant)},
              {"mot_de_passe_hash_hex", motDePasseHash(identifiant)},
              {"device_label", "Téléphone de " + identifiant}};
}

Json upsert(const std::string& table, const Json& record, const std::string& opUuid) {
  return Json{{"type", "upsert"}, {"table", table}, {"op_uuid", opUuid}, {"record", record}};
}

std::string nouvelUuid() {
  // Each thread gets one generator, seeded once from std::random_device, so threads never share
  // its state.
  thread_local std::mt19937_64 alea{std::random_device{}()};
  std::uint64_t a = alea(), b = alea();
  char texte[40];
  // Writes version-4 UUID text. The third group begins with a literal 4, and 0x8000 | 14 bits sets
  // the top two bits of the fourth group to binary 10. The remaining 122 bits come from a and b.
  std::snprintf(texte, sizeof texte, "%08llx-%04llx-4%03llx-%04llx-%012llx", static_cast<unsigned long long>(a >> 32),
                static_cast<unsigned long long>((a >> 16) & 0xffff), static_cast<unsigned long long>(a & 0xfff),
                static_cast<unsigned long long>(0x8000 | ((b >> 48) & 0x3fff)),
                static_cast<unsigned long long>(b & 0xffffffffffffULL));
  return texte;
}

}  // namespace talvor::partage::essai
