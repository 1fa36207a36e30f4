// What a collaborator was told succeeded must still hold after the host is killed (kill -9)
// before the owner's page drained it: queued changes, and the server-side changes of a first
// sign-in (new credentials, consumed invitation) which the owner has not received yet.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "sharing/tests/socket/client_http.hpp"
#include "sharing/tests/socket/serveur_essai.hpp"

namespace talvor::partage::essai {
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

// The owner revokes one collaborator, removes another and lowers a third to reader, and the host
// dies right after (kill -9), the change pushed or not yet, while a first access still waits for
// the owner. After the restart with the owner's present lists, the old sessions get no more than
// those lists allow, and the first access laid over them changes nothing else.
class ArretBrutalComptes : public ::testing::TestWithParam<bool> {};

TEST_P(ArretBrutalComptes, AccountsChangedJustBeforeTheRestartKeepTheOwnersWord) {
  EXIGER_OUTIL_PARTAGE();
  const bool poussee = GetParam();
  ServeurEssai serveur;
  const Json instantane = instantaneEssai();
  serveur.demarrer(instantane);
  Json corps = premierAcces();
  ReponseHttp login = appelJson(serveur.port(), "POST", "/api/wifi/login", &corps);
  ASSERT_EQ(login.statut, 200) << login.corps;
  const std::string jetonAwa = login.json().value("token", "");
  const std::string jetonPaul = serveur.ouvrirSession("paul");
  const std::string jetonLuc = serveur.ouvrirSession("luc");
  const std::string jetonMarie = serveur.ouvrirSession("marie");

  Json change = instantane;
  for (Json& c : change["comptes"]) {
    if (c["identifiant"] == "paul") c["actif"] = false;
    if (c["identifiant"] == "marie") c["role"] = "lecteur";
  }
  auto& comptes = change["comptes"].get_ref<Json::array_t&>();
  std::erase_if(comptes, [](const Json& c) { return c["identifiant"] == "luc"; });
  comptes.push_back(compteEssai("zoe", "operateur", true));
  if (poussee) serveur.outil().resultat("maj_snapshot_wifi", {{"snapshotJson", change.dump()}});
  const std::uint16_t port = serveur.port();
  serveur.tuer();
  serveur.demarrer(change, port);

  struct Cas {
    const char* qui;
    const std::string& jeton;
    int lecture;
    int ecriture;
  };
  for (const Cas& c : {Cas{"paul (révoqué)", jetonPaul, 401, 401}, Cas{"luc (retiré)", jetonLuc, 401, 401},
                       Cas{"marie (lectrice)", jetonMarie, 200, 403}, Cas{"awa (premier accès)", jetonAwa, 200, 200}}) {
    ReponseHttp lecture = appelJson(serveur.port(), "GET", "/api/wifi/snapshot", nullptr, c.jeton);
    EXPECT_EQ(lecture.statut, c.lecture) << c.qui << " : " << lecture.corps;
    Json mutation = upsert("membres_groupe", enregistrementEssai("membres_groupe", nouvelUuid()), nouvelUuid());
    ReponseHttp ecriture = appelJson(serveur.port(), "POST", "/api/wifi/mutate", &mutation, c.jeton);
    EXPECT_EQ(ecriture.statut, c.ecriture) << c.qui << " : " << ecriture.corps;
  }
  ReponseHttp marie = appelJson(serveur.port(), "GET", "/api/wifi/snapshot", nullptr, jetonMarie);
  EXPECT_EQ(marie.json()["compte"].value("role", ""), "lecteur");
  Json paulEncore = corpsConnexion("paul");
  EXPECT_EQ(appelJson(serveur.port(), "POST", "/api/wifi/login", &paulEncore).statut, 403);

  // The owner's next drain hands back its own lists, with only the first access laid over them.
  Json tirage = serveur.tirer();
  ASSERT_TRUE(tirage["comptes_maj"].is_array()) << tirage;
  std::map<std::string, Json> parIdentifiant;
  for (const Json& c : tirage["comptes_maj"]) parIdentifiant[c.value("identifiant", "")] = c;
  EXPECT_FALSE(parIdentifiant.contains("luc"));
  EXPECT_EQ(parIdentifiant["paul"].value("actif", true), false);
  EXPECT_EQ(parIdentifiant["marie"].value("role", ""), "lecteur");
  EXPECT_EQ(parIdentifiant["zoe"].value("premier_acces", false), true);
  EXPECT_EQ(parIdentifiant["awa"].value("pin_hash_hex", ""), empreinte("pin-perso"));
  EXPECT_EQ(parIdentifiant["awa"].value("role", ""), "operateur");
  for (const Json& s : tirage["sessions"]) {
    EXPECT_NE(s.value("token", ""), jetonPaul);
    EXPECT_NE(s.value("token", ""), jetonLuc);
  }
}

INSTANTIATE_TEST_SUITE_P(PousseeOuNon, ArretBrutalComptes, ::testing::Bool());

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
}  // namespace talvor::partage::essai
