// What a collaborator was told succeeded must still hold after the host is killed (kill -9)
// before the owner's page drained it: queued changes, and the server-side changes of a first
// sign-in (new credentials, consumed invitation) which the owner has not received yet.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "client_http.hpp"
#include "serveur_essai.hpp"

namespace talvor::essai {
namespace {

Json premierAcces() {
  Json corps = corpsConnexion("awa");
  corps["code_invite"] = kCodeInvitation;
  corps["nouveau_sel_hex"] = empreinte("sel-perso").substr(0, 32);
  corps["nouveau_pin_hash_hex"] = empreinte("pin-perso");
  corps["nouveau_mdp_hash_hex"] = empreinte("mdp-perso");
  return corps;
}

Json connexionPersonnelle() {
  Json corps = corpsConnexion("awa");
  corps["pin_hash_hex"] = empreinte("pin-perso");
  corps["mot_de_passe_hash_hex"] = empreinte("mdp-perso");
  return corps;
}

TEST(ArretBrutal, UndrainedChangesAndFirstAccessSurviveKillDashNine) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  const Json instantane = instantaneEssai();
  serveur.demarrer(instantane);

  Json code = {{"code", kCodeInvitation}};
  ASSERT_EQ(appelJson(serveur.port(), "POST", "/api/wifi/rejoindre", &code).statut, 200);
  Json corps = premierAcces();
  ReponseHttp login = appelJson(serveur.port(), "POST", "/api/wifi/login", &corps);
  ASSERT_EQ(login.statut, 200) << login.corps;
  const std::string jetonAwa = login.json().value("token", "");
  const std::string jetonMarie = serveur.ouvrirSession("marie");
  Json mutation = upsert("membres_groupe", enregistrementEssai("membres_groupe", "nouveau-membre"), nouvelUuid());
  ReponseHttp ecrit = appelJson(serveur.port(), "POST", "/api/wifi/mutate", &mutation, jetonMarie);
  ASSERT_EQ(ecrit.statut, 200) << ecrit.corps;

  // The owner's page never drained; the host dies; it starts again with the owner's same data.
  const std::uint16_t port = serveur.port();
  serveur.tuer();
  serveur.demarrer(instantane, port);

  // The collaborators' sessions are still good.
  EXPECT_EQ(appelJson(serveur.port(), "GET", "/api/wifi/snapshot", nullptr, jetonAwa).statut, 200);
  ReponseHttp lecture = appelJson(serveur.port(), "GET", "/api/wifi/snapshot", nullptr, jetonMarie);
  ASSERT_EQ(lecture.statut, 200);
  const Json lu = lecture.json();
  bool visible = false;
  for (const Json& l : lu["tables"]["membres_groupe"]) visible = visible || l.value("id", "") == "nouveau-membre";
  EXPECT_TRUE(visible) << "le changement accepté n'est plus visible des collaborateurs";

  // A replay of the same change is recognised.
  ReponseHttp rejeu = appelJson(serveur.port(), "POST", "/api/wifi/mutate", &mutation, jetonMarie);
  EXPECT_EQ(rejeu.json().value("idempotent", false), true) << rejeu.corps;

  // The owner receives the change once, and the first-access results.
  Json tirage = serveur.tirer();
  ASSERT_EQ(tirage["mutations"].size(), 1u) << tirage["mutations"];
  EXPECT_EQ(tirage["mutations"][0].value("op_uuid", ""), mutation["op_uuid"]);
  EXPECT_TRUE(tirage["comptes_maj"].is_array()) << "nouveaux identifiants de premier accès perdus par l'arrêt";
  for (const Json& c : tirage["comptes_maj"].is_array() ? tirage["comptes_maj"] : Json::array()) {
    if (c.value("identifiant", "") != "awa") continue;
    EXPECT_EQ(c.value("pin_hash_hex", ""), empreinte("pin-perso"));
    EXPECT_EQ(c.value("premier_acces", true), false);
  }
  EXPECT_TRUE(tirage["invitations_maj"].is_array()) << "invitation consommée redevenue utilisable après l'arrêt";
  if (tirage["invitations_maj"].is_array()) {
    EXPECT_EQ(tirage["invitations_maj"][0].value("statut", ""), "consommee");
  }

  // The collaborator signs in with the credentials the server accepted.
  Json perso = connexionPersonnelle();
  ReponseHttp seconde = appelJson(serveur.port(), "POST", "/api/wifi/login", &perso);
  EXPECT_EQ(seconde.statut, 200) << seconde.corps;
}

// A drain hands changes to the owner's page; if the host dies before the page has applied them
// (kill -9 right after the drain), they are handed over again after the restart, until a later
// drain confirms them taken.
TEST(ArretBrutal, DrainedChangesComeBackUntilTheNextDrainConfirmsThem) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  const Json instantane = instantaneEssai();
  serveur.demarrer(instantane);
  const std::string jeton = serveur.ouvrirSession("marie");
  Json mutation = upsert("caisse_velisa", enregistrementEssai("caisse_velisa", "quete-dimanche"), nouvelUuid());
  ASSERT_EQ(appelJson(serveur.port(), "POST", "/api/wifi/mutate", &mutation, jeton).statut, 200);
  ASSERT_EQ(serveur.tirer()["mutations"].size(), 1u);

  const std::uint16_t port = serveur.port();
  serveur.tuer();
  serveur.demarrer(instantane, port);
  Json tirage = serveur.tirer();
  ASSERT_EQ(tirage["mutations"].size(), 1u) << "changement remis puis perdu avec l'hôte";
  EXPECT_EQ(tirage["mutations"][0].value("op_uuid", ""), mutation["op_uuid"]);
  EXPECT_TRUE(serveur.tirer()["mutations"].empty());

  serveur.tuer();
  serveur.demarrer(instantane, port);
  EXPECT_TRUE(serveur.tirer()["mutations"].empty()) << "changement confirmé remis une seconde fois";
}

// At exit the server does not wait for its clients: one trickling a request byte by byte does not
// keep the process alive once its input (the window, for the host) has ended.
TEST(ArretBrutal, ExitDoesNotWaitForATricklingClient) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  serveur.demarrer(instantaneEssai());
  ConnexionTcp lente(serveur.port());
  std::atomic<bool> fin{false};
  std::thread goutte([&] {
    const std::string tete = "POST /api/wifi/login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lent: " + std::string(200, 'a');
    for (char c : tete) {
      if (fin || !lente.envoyer(std::string(1, c))) break;
      for (int i = 0; i < 5 && !fin; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  std::this_thread::sleep_for(std::chrono::seconds(1));
  int code = serveur.outil().fermer();  // killed when still there after several seconds
  fin = true;
  goutte.join();
  EXPECT_EQ(code, 0) << "l'outil attendait encore son client lent";
}

}  // namespace
}  // namespace talvor::essai
