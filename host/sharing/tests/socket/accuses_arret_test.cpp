// What the server acknowledged (a sign-in's session, an accepted change, a first access, a
// sign-out, the owner's revocation) must still hold after kill -9 and a restart on the same state
// folder: in the order the owner's page works (change, drain, push with held changes), and while
// the owner's page restarts sharing as collaborators sign in and out.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "sharing/tests/socket/client_http.hpp"
#include "sharing/tests/socket/serveur_essai.hpp"

namespace talvor::partage::essai {
namespace {

int lecture(const ServeurEssai& serveur, const std::string& jeton) {
  return appelJson(serveur.port(), "GET", "/api/wifi/snapshot", nullptr, jeton).statut;
}

// Change accepted, drained, pushed back (the page naming, or not, changes it could not store),
// then kill -9; several times over, as a day with power cuts goes.
TEST(AccusesArret, SessionAndChangesSurviveKillsAfterChangeDrainAndPush) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  const Json instantane = instantaneEssai();
  serveur.demarrer(instantane);
  const std::string jeton = serveur.ouvrirSession("marie");
  ASSERT_FALSE(jeton.empty());
  std::vector<std::string> recues;
  for (int tour = 0; tour < 3; ++tour) {
    Json mutation = upsert("reunions_priere", enregistrementEssai("reunions_priere", nouvelUuid()), nouvelUuid());
    ASSERT_EQ(appelJson(serveur.port(), "POST", "/api/wifi/mutate", &mutation, jeton).statut, 200);
    Json tirage = serveur.tirer();
    for (const Json& m : tirage["mutations"]) recues.push_back(m.value("op_uuid", ""));
    Json pousse = {{"snapshotJson", instantane.dump()}};
    // Second round: the page could not store what it was handed.
    if (tour == 1) pousse["en_attente"] = Json::array({mutation["op_uuid"]});
    serveur.outil().resultat("maj_snapshot_wifi", pousse);
    const std::uint16_t port = serveur.port();
    serveur.tuer();
    serveur.demarrer(instantane, port);
    ASSERT_EQ(serveur.port(), port);
    EXPECT_EQ(lecture(serveur, jeton), 200) << "session perdue après l'arrêt du tour " << tour;
  }
  Json tirage = serveur.tirer();
  for (const Json& m : tirage["mutations"]) recues.push_back(m.value("op_uuid", ""));
  EXPECT_EQ(std::set<std::string>(recues.begin(), recues.end()).size(), 3u) << Json(recues);
}

// Sign-out and revocation answered, then kill -9: the sessions stay ended.
TEST(AccusesArret, EndedSessionsStayEndedAfterKill) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  const Json instantane = instantaneEssai();
  serveur.demarrer(instantane);
  const std::string sortie = serveur.ouvrirSession("marie");
  const std::string revoquee = serveur.ouvrirSession("paul");
  const std::string compteRevoque = serveur.ouvrirSession("luc");
  const std::string gardee = serveur.ouvrirSession("marie");
  ASSERT_EQ(appelJson(serveur.port(), "POST", "/api/wifi/logout", nullptr, sortie).statut, 200);
  serveur.outil().resultat("revoquer_session_wifi", {{"token", revoquee}});
  serveur.outil().resultat("revoquer_session_wifi", {{"token", ""}, {"compte_id", "compte-luc"}});
  const std::uint16_t port = serveur.port();
  serveur.tuer();
  serveur.demarrer(instantane, port);
  EXPECT_EQ(lecture(serveur, sortie), 401);
  EXPECT_EQ(lecture(serveur, revoquee), 401);
  EXPECT_EQ(lecture(serveur, compteRevoque), 401);
  EXPECT_EQ(lecture(serveur, gardee), 200);
}

// A request that meets the listener while sharing restarts may find no one: no answer, not a refusal.
std::optional<ReponseHttp> tenter(std::uint16_t port, std::string_view methode, std::string_view cible,
                                  const Json* corps = nullptr, std::string_view jeton = {}) {
  try {
    return appelJson(port, methode, cible, corps, jeton);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The owner's page starts sharing again (a start while running, or after a stop) while phones
// sign in and out (fewer times per account than it may hold sessions). Every sign-in answered with
// a token must hold, every sign-out answered must hold, in memory and after kill -9.
TEST(AccusesArret, SignInsAndSignOutsRacingARestartOfSharingAreKept) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  const Json instantane = instantaneEssai(1, 24);
  serveur.demarrer(instantane);
  const std::uint16_t port = serveur.port();
  std::mutex verrou;
  std::vector<std::string> ouvertes, fermees;
  std::vector<std::thread> telephones;
  std::atomic<int> restants{4};
  for (int t = 0; t < 4; ++t) {
    telephones.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) {
        char nom[32];
        std::snprintf(nom, sizeof nom, "collab%02d", (t * 6 + i) % 24);
        Json corps = corpsConnexion(nom);
        auto r = tenter(port, "POST", "/api/wifi/login", &corps);
        if (!r || r->statut != 200) continue;
        std::string jeton = r->json().value("token", "");
        bool sortie = false;
        if (i % 3 == 0) {
          auto s = tenter(port, "POST", "/api/wifi/logout", nullptr, jeton);
          sortie = s && s->statut == 200;
        }
        std::lock_guard l(verrou);
        (sortie ? fermees : ouvertes).push_back(jeton);
      }
      --restants;
    });
  }
  // Restarts for as long as the phones work (bounded).
  for (int i = 0; i < 2000 && restants > 0; ++i) {
    if (i % 4 == 3) serveur.outil().resultat("arreter_serveur_wifi");
    serveur.demarrer(instantane, port);
  }
  for (auto& t : telephones) t.join();
  ASSERT_GT(ouvertes.size() + fermees.size(), 0u);

  auto verifier = [&](const char* quand) {
    std::size_t perdues = 0, revenues = 0;
    for (const auto& j : ouvertes) perdues += lecture(serveur, j) != 200;
    for (const auto& j : fermees) revenues += lecture(serveur, j) == 200;
    EXPECT_EQ(perdues, 0u) << quand << " : sessions accordées puis perdues, sur " << ouvertes.size();
    EXPECT_EQ(revenues, 0u) << quand << " : sessions fermées redevenues valides, sur " << fermees.size();
  };
  serveur.demarrer(instantane, port);
  verifier("en mémoire");
  serveur.tuer();
  serveur.demarrer(instantane, port);
  verifier("après kill -9");
}

}  // namespace
}  // namespace talvor::partage::essai
