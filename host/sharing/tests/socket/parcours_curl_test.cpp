// A collaborator's whole journey with the real curl binary, while the owner's side is driven
// through the headless tool exactly as the owner's page drives the server.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "sharing/tests/socket/curl.hpp"
#include "sharing/tests/socket/serveur_essai.hpp"

namespace talvor::partage::essai {
namespace {

// A missing file gives empty text. Parsing without exceptions then yields a discarded value, which
// is not an object, so the caller's assertion fails with a message instead of throwing.
Json lireJson(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Json::parse(texte, nullptr, false);
}

// True only when none of the three secret fields is present. The tests use it on every account
// object a collaborator receives.
bool sansSecret(const Json& compte) {
  return !compte.contains("sel_hex") && !compte.contains("pin_hash_hex") && !compte.contains("mot_de_passe_hash_hex");
}

// Follows the invited account "awa" from joining to signing out. The owner's side is checked
// through the tool's drain and its state file.
TEST(ParcoursCurl, JoinFirstSignInReadChangeAndSignOut) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  Json instantane = instantaneEssai();
  Json statut = serveur.demarrer(instantane);
  EXPECT_EQ(statut.value("actif", false), true);
  EXPECT_EQ(statut.value("url_base", ""),
            "http://" + statut.value("ip", std::string("?")) + ":" + std::to_string(serveur.port()));
  const std::uint16_t port = serveur.port();
  // The starting revision must reappear unchanged in the public info answer.
  const std::uint64_t revisionDepart = statut.at("revision").get<std::uint64_t>();

  // Before sign-in: identity, salt, invitation.
  ReponseCurl info = curl(port, "GET", "/api/wifi/info");
  ASSERT_EQ(info.codeSortie, 0);
  EXPECT_EQ(info.statut, 200);
  // Exact equality, so any extra field in the info answer fails the test.
  EXPECT_EQ(info.json(), (Json{{"mode_principal", true},
                               {"app_nom", "TALVOR Velisa Pro"},
                               {"app_version", "2.1.0"},
                               {"structure_nom", kNomOrganisme},
                               {"revision", revisionDepart}}));

  // The uppercase "AWA" still finds the "awa" account, which shows the server matches identifiers
  // without regard to case. a_mot_de_passe is true because compteEssai stores a password hash.
  ReponseCurl sel = curl(port, "GET", "/api/wifi/salt?identifiant=AWA");
  EXPECT_EQ(sel.statut, 200);
  EXPECT_EQ(sel.json().value("premier_acces", false), true);
  EXPECT_EQ(sel.json().value("a_mot_de_passe", false), true);

  // The leading space before the code is accepted, so the server trims the code.
  ReponseCurl rejoindre = curl(port, "POST", "/api/wifi/rejoindre", {{"code", std::string(" ") + kCodeInvitation}});
  EXPECT_EQ(rejoindre.statut, 200) << rejoindre.corps;
  Json r = rejoindre.json();
  EXPECT_EQ(r.value("identifiant", ""), "awa");
  EXPECT_EQ(r.value("role", ""), "operateur");
  EXPECT_EQ(r.value("premier_acces", false), true);

  // First access: the new credentials are required, then installed.
  Json connexion = corpsConnexion("awa");
  // Signing in with the stored hashes is refused with 400 while premier_acces is set.
  ReponseCurl refus = curl(port, "POST", "/api/wifi/login", connexion);
  EXPECT_EQ(refus.statut, 400);
  EXPECT_EQ(refus.json().value("erreur", ""),
            "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre "
            "nouveau PIN à 6 chiffres.");
  // Spaces and a capital letter around the identifier are tolerated here as well.
  connexion["identifiant"] = "  Awa ";
  connexion["code_invite"] = kCodeInvitation;
  connexion["nouveau_sel_hex"] = empreinte("nouveau-sel").substr(0, 32);
  connexion["nouveau_pin_hash_hex"] = empreinte("nouveau-pin");
  connexion["nouveau_mdp_hash_hex"] = empreinte("nouveau-mdp");
  // A 100-character device label comes back in the drain cut to 80 characters.
  connexion["device_label"] = std::string(100, 'x');
  ReponseCurl login = curl(port, "POST", "/api/wifi/login", connexion);
  ASSERT_EQ(login.statut, 200) << login.corps;
  Json l = login.json();
  const std::string jeton = l.value("token", "");
  EXPECT_TRUE(std::regex_match(jeton, std::regex("[0-9a-f]{64}"))) << jeton;
  EXPECT_TRUE(sansSecret(l["compte"])) << l["compte"];
  EXPECT_EQ(l["compte"].value("premier_acces", true), false);
  EXPECT_EQ(l["structure"], instantane["structure"]);

  // The owner's drain hands back the new credentials and the consumed invitation, once.
  Json tirage = serveur.tirer();
  ASSERT_TRUE(tirage["comptes_maj"].is_array()) << tirage;
  for (const Json& c : tirage["comptes_maj"]) {
    if (c.value("identifiant", "") != "awa") continue;
    EXPECT_EQ(c.value("pin_hash_hex", ""), empreinte("nouveau-pin"));
    EXPECT_EQ(c.value("premier_acces", true), false);
  }
  ASSERT_TRUE(tirage["invitations_maj"].is_array());
  EXPECT_EQ(tirage["invitations_maj"][0].value("statut", ""), "consommee");
  // sessions lists the open sessions: here only awa's, and none after the sign-out at the end.
  ASSERT_EQ(tirage["sessions"].size(), 1u);
  EXPECT_EQ(tirage["sessions"][0].value("token", ""), jeton);
  EXPECT_EQ(tirage["sessions"][0].value("device_label", ""), std::string(80, 'x'));
  Json second = serveur.tirer();
  EXPECT_TRUE(second["comptes_maj"].is_null());
  EXPECT_TRUE(second["invitations_maj"].is_null());

  // Reading the shared data.
  ReponseCurl lecture = curl(port, "GET", "/api/wifi/snapshot", nullptr, jeton);
  ASSERT_EQ(lecture.statut, 200) << lecture.corps;
  Json s = lecture.json();
  // The collaborator sees exactly the tables that the owner pushed.
  EXPECT_EQ(s["tables"], instantane["tables"]);
  EXPECT_EQ(s["compte"].value("identifiant", ""), "awa");
  EXPECT_TRUE(sansSecret(s["compte"]));

  // A change, its replay, a version conflict; the owner drains exactly the accepted one.
  Json fiche = enregistrementEssai("caisse_velisa", "caisse-nouvelle");
  fiche["montant_mvt"] = 15000;
  Json mutation = upsert("caisse_velisa", fiche, nouvelUuid());
  ReponseCurl ecrit = curl(port, "POST", "/api/wifi/mutate", mutation, jeton);
  ASSERT_EQ(ecrit.statut, 200) << ecrit.corps;
  Json e = ecrit.json();
  // A new record comes back at version 1. Its op_uuid is replaced by the mutation's own op_uuid,
  // and modifie_le is reset to a millisecond ISO time.
  EXPECT_EQ(e["record"].value("version_enregistrement", 0), 1);
  EXPECT_EQ(e["record"].value("op_uuid", ""), mutation["op_uuid"]);
  EXPECT_TRUE(std::regex_match(e["record"].value("modifie_le", ""),
                               std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)")));
  const auto revisionEcrite = e.at("revision").get<std::uint64_t>();

  // Replaying the same op_uuid changes nothing: the answer reports idempotent with the revision of
  // the first write.
  ReponseCurl rejeu = curl(port, "POST", "/api/wifi/mutate", mutation, jeton);
  EXPECT_EQ(rejeu.statut, 200);
  EXPECT_EQ(rejeu.json(), (Json{{"ok", true}, {"idempotent", true}, {"revision", revisionEcrite}}));

  Json conflit = upsert("caisse_velisa", enregistrementEssai("caisse_velisa", "caisse_velisa-0"), nouvelUuid());
  // The stored record is at version 1, so base_version 0 conflicts. The 409 answer carries the
  // stored record, which is the pushed one.
  conflit["base_version"] = 0;
  ReponseCurl c409 = curl(port, "POST", "/api/wifi/mutate", conflit, jeton);
  EXPECT_EQ(c409.statut, 409);
  EXPECT_EQ(c409.json().value("conflict", false), true);
  EXPECT_EQ(c409.json()["current"], instantane["tables"]["caisse_velisa"][0]);

  ReponseCurl suppression =
      curl(port, "POST", "/api/wifi/mutate",
           {{"type", "delete"}, {"table", "caisse_velisa"}, {"id", "x"}, {"op_uuid", nouvelUuid()}}, jeton);
  // An operator's delete is refused by role, before the id "x" is looked up.
  EXPECT_EQ(suppression.statut, 403);
  EXPECT_EQ(suppression.json().value("erreur", ""),
            "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.");

  Json tire = serveur.tirer();
  // Only the accepted upsert is queued. The replay, the conflict and the refused delete leave no
  // mutation.
  ASSERT_EQ(tire["mutations"].size(), 1u) << tire;
  EXPECT_EQ(tire["mutations"][0].value("op_uuid", ""), mutation["op_uuid"]);
  EXPECT_EQ(tire["mutations"][0].value("utilisateur", ""), "awa");
  EXPECT_EQ(tire["mutations"][0]["record"], e["record"]);
  EXPECT_EQ(tire.value("revision", 0u), revisionEcrite);

  // The state file keeps exactly its three keys, the queue file is empty after the drain.
  Json etat = lireJson(serveur.dossierEtat() / "wifi_state.json");
  ASSERT_TRUE(etat.is_object()) << (serveur.dossierEtat() / "wifi_state.json");
  // The state file holds exactly three keys, and applied_op_uuids lists only the accepted
  // operation.
  EXPECT_EQ(etat.size(), 3u) << etat;
  EXPECT_EQ(etat.value("revision", 0u), revisionEcrite);
  EXPECT_EQ(etat["applied_op_uuids"], Json::array({mutation["op_uuid"]}));

  // The owner pushes a snapshot that holds the change: the collaborator reads it.
  instantane["tables"]["caisse_velisa"].push_back(e["record"]);
  Json maj = serveur.outil().resultat("maj_snapshot_wifi", {{"snapshotJson", instantane.dump()}});
  // Pushing a snapshot raises the revision by one over the last write.
  EXPECT_EQ(maj, (Json{{"ok", true}, {"revision", revisionEcrite + 1}}));
  EXPECT_EQ(curl(port, "GET", "/api/wifi/snapshot", nullptr, jeton).json()["tables"], instantane["tables"]);

  // Sign-out ends the session for good.
  ReponseCurl sortie = curl(port, "POST", "/api/wifi/logout", nullptr, jeton);
  EXPECT_EQ(sortie.statut, 200);
  EXPECT_EQ(sortie.json(), (Json{{"ok", true}}));
  ReponseCurl apres = curl(port, "GET", "/api/wifi/snapshot", nullptr, jeton);
  // After sign-out, the token is answered with 401 and the revocation message.
  EXPECT_EQ(apres.statut, 401);
  EXPECT_EQ(apres.json().value("erreur", ""), "Session révoquée par le Propriétaire.");
  EXPECT_TRUE(serveur.tirer()["sessions"].empty());
}

TEST(ParcoursCurl, RolesRevocationAndStopStart) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  Json instantane = instantaneEssai();
  serveur.demarrer(instantane);
  const std::uint16_t port = serveur.port();
  // Opens one session for each role, and each call yields a token.
  const std::string lecteur = serveur.ouvrirSession("luc");
  const std::string gestionnaire = serveur.ouvrirSession("marie");
  const std::string operateur = serveur.ouvrirSession("paul");

  ReponseCurl refus =
      curl(port, "POST", "/api/wifi/mutate",
           upsert("reunions_priere", enregistrementEssai("reunions_priere", "r9"), nouvelUuid()), lecteur);
  EXPECT_EQ(refus.statut, 403);
  // A reader is refused any write, whatever the table.
  EXPECT_EQ(refus.json().value("erreur", ""), "Rôle Lecteur : accès strictement en lecture seule.");

  Json suppression = {
      {"type", "delete"}, {"table", "reunions_priere"}, {"id", "reunions_priere-1"}, {"op_uuid", nouvelUuid()}};
  ReponseCurl supprime = curl(port, "POST", "/api/wifi/mutate", suppression, gestionnaire);
  EXPECT_EQ(supprime.statut, 200) << supprime.corps;
  Json lu = curl(port, "GET", "/api/wifi/snapshot", nullptr, operateur).json();
  // The manager's delete leaves 2 of the 3 seeded records and a tombstone that names the manager.
  EXPECT_EQ(lu["tables"]["reunions_priere"].size(), 2u);
  ASSERT_EQ(lu["tombstones"].size(), 1u);
  EXPECT_EQ(lu["tombstones"][0].value("deleted_by", ""), "marie");

  // The owner revokes one session by its token, and removes the operator's account by a push.
  EXPECT_EQ(serveur.outil().envoyer("revoquer_session_wifi", {{"token", gestionnaire}}).contains("erreur"), false);
  EXPECT_EQ(curl(port, "GET", "/api/wifi/snapshot", nullptr, gestionnaire).json().value("erreur", ""),
            "Session révoquée par le Propriétaire.");
  for (auto& c : instantane["comptes"]) {
    // Marking paul inactive in a pushed snapshot also ends paul's open session.
    if (c.value("identifiant", "") == "paul") c["actif"] = false;
  }
  serveur.outil().resultat("maj_snapshot_wifi", {{"snapshotJson", instantane.dump()}});
  EXPECT_EQ(curl(port, "GET", "/api/wifi/snapshot", nullptr, operateur).json().value("erreur", ""),
            "Session révoquée par le Propriétaire.");

  // Stop, then start again: the port stops answering, then the surviving session still works.
  serveur.outil().envoyer("arreter_serveur_wifi");
  Json arrete = serveur.outil().resultat("etat_serveur_wifi");
  EXPECT_EQ(arrete.value("actif", true), false);
  EXPECT_EQ(arrete.value("url_base", "?"), "");
  // Once stopped, the status keeps the port but reports an empty url_base.
  EXPECT_EQ(arrete.value("port", 0), port);
  bool ferme = false;
  // Tries for up to 100 × 20 ms until curl fails to connect, shown by a nonzero exit code.
  for (int i = 0; i < 100 && !ferme; ++i) {
    ferme = curl(port, "GET", "/api/wifi/info").codeSortie != 0;
    if (!ferme) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(ferme) << "le port répond encore après l'arrêt";
  // Restarting on the same port keeps luc's session, which was never revoked, working.
  serveur.demarrer(instantane, port);
  EXPECT_EQ(curl(serveur.port(), "GET", "/api/wifi/snapshot", nullptr, lecteur).statut, 200);
}

// The join link opened with a slash after it (or a code as a path segment): the page's relative
// asset addresses resolve under the join address, and each must still reach its asset, or the
// collaborator's browser shows a blank page.
TEST(ParcoursCurl, JoinAddressesBelowTheJoinPathLoadThePageAssets) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  serveur.demarrer(instantaneEssai());
  const ReponseCurl racine = curl(serveur.port(), "GET", "/");
  ASSERT_EQ(racine.statut, 200);
  // Without "./assets/" references the page was not built into the tool, so nothing can be
  // checked.
  if (racine.corps.find("./assets/") == std::string::npos) GTEST_SKIP() << "outil construit sans la page";

  std::vector<std::string> references;
  // Captures the path after each src="./ or href="./ in the root page.
  const std::regex reference(R"re((?:src|href)="\./([^"]+)")re");
  for (std::sregex_iterator it(racine.corps.begin(), racine.corps.end(), reference), fin; it != fin; ++it)
    references.push_back((*it)[1]);
  ASSERT_FALSE(references.empty());

  // Both join address forms must serve the root page byte for byte.
  for (const std::string adresse : {"/rejoindre-equipe/?invite=482913", "/rejoindre-equipe/482913"}) {
    SCOPED_TRACE(adresse);
    const ReponseCurl page = curl(serveur.port(), "GET", adresse);
    ASSERT_EQ(page.statut, 200);
    EXPECT_EQ(page.corps, racine.corps);  // the marked page itself
    const std::string base = "/rejoindre-equipe/";
    for (const std::string& ref : references) {
      SCOPED_TRACE(ref);
      const ReponseCurl sousJonction = curl(serveur.port(), "GET", base + ref);
      const ReponseCurl attendu = curl(serveur.port(), "GET", "/" + ref);
      EXPECT_EQ(sousJonction.statut, 200);
      // Sizes are compared first so that a mismatch reports two lengths. The byte comparison then
      // prints only the first 80 characters.
      EXPECT_EQ(sousJonction.corps.size(), attendu.corps.size());
      EXPECT_TRUE(sousJonction.corps == attendu.corps) << sousJonction.corps.substr(0, 80);
    }
  }
}

}  // namespace
}  // namespace talvor::partage::essai
