// Load and faults against the real server on 127.0.0.1: many collaborators at once, a kill -9 in
// the middle of their work, a flood of idle connections.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "sharing/tests/socket/collaborateur_simule.hpp"
#include "sharing/tests/socket/relais_proprietaire.hpp"
#include "sharing/tests/socket/serveur_essai.hpp"

namespace talvor::partage::essai {
namespace {

using namespace std::chrono_literals;

constexpr int kCollaborateurs = 20;
// Under the sanitizers every request costs tens of milliseconds: the same run, shorter.
#ifdef TALVOR_ESSAI_CHARGE_REDUITE
constexpr int kModificationsChacun = 20;
#else
constexpr int kModificationsChacun = 100;
#endif

std::string nomCollaborateur(int i) {
  char nom[32];
  std::snprintf(nom, sizeof nom, "collab%02d", i);
  return nom;
}

Json lireJson(const std::filesystem::path& p) {
  std::ifstream f(p);
  if (!f) return Json(Json::value_t::discarded);
  std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Json::parse(texte, nullptr, false);
}

// The queue file: one line per write, the whole queue first, then one appended line per change.
std::vector<Json> lireLignesJson(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::vector<Json> lignes;
  for (std::string ligne; std::getline(f, ligne);)
    if (!ligne.empty()) lignes.push_back(Json::parse(ligne, nullptr, false));
  return lignes;
}

std::vector<std::string> ouvrirSessions(ServeurEssai& serveur) {
  std::vector<std::string> jetons;
  for (int i = 0; i < kCollaborateurs; ++i) jetons.push_back(serveur.ouvrirSession(nomCollaborateur(i)));
  return jetons;
}

std::vector<Envoi> lancerCollaborateurs(const std::vector<std::string>& jetons, const std::atomic<std::uint16_t>& port,
                                        bool persister, std::atomic<int>* acceptes) {
  std::vector<std::future<std::vector<Envoi>>> fils;
  for (int i = 0; i < kCollaborateurs; ++i) {
    fils.push_back(std::async(std::launch::async, [&, i] {
      return collaborer(i, jetons[static_cast<std::size_t>(i)], kModificationsChacun, port, persister, 30s, acceptes);
    }));
  }
  std::vector<Envoi> tous;
  for (auto& f : fils) {
    auto envois = f.get();
    tous.insert(tous.end(), envois.begin(), envois.end());
  }
  return tous;
}

// Every record of the owner's copy carries the version its changes imply: created, then changed once.
void verifierVersions(const Json& tables, const std::vector<Envoi>& envois) {
  std::map<std::pair<std::string, std::string>, int> attendues;
  for (const auto& e : envois) attendues[{e.table, e.id}]++;
  for (const auto& [cle, n] : attendues) {
    const Json& lignes = tables.at(cle.first);
    auto it =
        std::find_if(lignes.begin(), lignes.end(), [&](const Json& l) { return l.value("id", "") == cle.second; });
    ASSERT_NE(it, lignes.end()) << cle.first << "/" << cle.second << " absent";
    EXPECT_EQ(it->value("version_enregistrement", 0), n) << cle.first << "/" << cle.second;
  }
}

TEST(ChargeEtPannes, TwentyCollaboratorsHundredChangesEach) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  Json instantane = instantaneEssai(3, kCollaborateurs);
  const auto revisionDepart = serveur.demarrer(instantane).at("revision").get<std::uint64_t>();
  std::atomic<std::uint16_t> port{serveur.port()};
  auto jetons = ouvrirSessions(serveur);

  RelaisProprietaire relais(serveur, instantane);
  relais.demarrer(200ms);
  std::vector<Envoi> envois = lancerCollaborateurs(jetons, port, false, nullptr);
  relais.arreter();
  relais.cycle();  // the last changes
  ASSERT_EQ(relais.erreurs(), 0);

  // Every request answered, and accepted.
  std::map<int, int> parStatut;
  int refus = 0, coupures = 0;
  std::set<std::uint64_t> revisions;
  for (const auto& e : envois) {
    parStatut[e.statut]++;
    refus += e.refus;
    coupures += e.coupures;
    if (e.statut == 200) revisions.insert(e.revision);
    if (e.statut != 200 || e.idempotent) ADD_FAILURE() << e.statut << " " << e.erreur << " idempotent=" << e.idempotent;
  }
  EXPECT_EQ(refus, 0);
  EXPECT_EQ(coupures, 0);
  EXPECT_EQ(parStatut[200], kCollaborateurs * kModificationsChacun);

  // Every accepted change drained exactly once.
  int manquantes = 0, doubles = 0;
  for (const auto& e : envois) {
    auto it = relais.tirees().find(e.opUuid);
    if (it == relais.tirees().end()) {
      ++manquantes;
    } else if (it->second != 1) {
      ++doubles;
    }
  }
  EXPECT_EQ(manquantes, 0);
  EXPECT_EQ(doubles, 0);
  EXPECT_EQ(relais.tirees().size(), envois.size());

  // Revision: one step per accepted change and per push, never shared, never going back.
  for (auto r : relais.revisionsPoussees()) revisions.insert(r);
  const std::size_t pas = envois.size() + relais.revisionsPoussees().size();
  EXPECT_EQ(revisions.size(), pas) << "deux réponses portent la même révision";
  Json etat = serveur.outil().resultat("etat_serveur_wifi");
  EXPECT_EQ(etat.at("revision").get<std::uint64_t>(), revisionDepart + pas);
  EXPECT_EQ(*revisions.rbegin(), revisionDepart + pas);
  EXPECT_EQ(etat["sessions"].size(), static_cast<std::size_t>(kCollaborateurs));

  // The owner's copy and the server's agree, with the versions the changes imply.
  verifierVersions(relais.instantane()["tables"], envois);
  ReponseHttp lecture = appelJson(port, "GET", "/api/wifi/snapshot", nullptr, jetons[0]);
  ASSERT_EQ(lecture.statut, 200);
  EXPECT_EQ(lecture.json()["tables"], relais.instantane()["tables"]);
}

TEST(ChargeEtPannes, KillDashNineMidRunLosesNoAcceptedChange) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  Json instantane = instantaneEssai(3, kCollaborateurs);
  serveur.demarrer(instantane);
  std::atomic<std::uint16_t> port{serveur.port()};
  auto jetons = ouvrirSessions(serveur);

  RelaisProprietaire relais(serveur, instantane);
  relais.demarrer(200ms);
  std::atomic<int> acceptes{0};
  auto travail = std::async(std::launch::async, [&] { return lancerCollaborateurs(jetons, port, true, &acceptes); });

  // Around a third of the way, with no drain in flight: kill -9, inspect the files, start again.
  auto limite = std::chrono::steady_clock::now() + 60s;
  while (acceptes < kCollaborateurs * kModificationsChacun / 3 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(5ms);
  EXPECT_GE(acceptes, kCollaborateurs * kModificationsChacun / 3) << "la charge n'avance pas";
  Json etat;
  std::vector<Json> file;
  {
    std::lock_guard pasDeTirage(relais.verrou());
    serveur.tuer();
    etat = lireJson(serveur.dossierEtat() / "wifi_state.json");
    file = lireLignesJson(serveur.dossierEtat() / "wifi_queue.json");
    serveur.demarrer(relais.instantane(), port);
    port = serveur.port();
  }
  ASSERT_TRUE(etat.is_object()) << "wifi_state.json illisible après kill -9";
  EXPECT_EQ(etat.size(), 3u) << etat.dump().substr(0, 300);
  EXPECT_TRUE(etat.contains("sessions") && etat.contains("applied_op_uuids") && etat.contains("revision"));
  ASSERT_FALSE(file.empty()) << "wifi_queue.json absent après kill -9";
  EXPECT_TRUE(file[0].is_object() && file[0].contains("changements")) << "wifi_queue.json sans première ligne";
  // A kill can cut at most the line being appended; every other one is whole.
  for (std::size_t i = 1; i + 1 < file.size(); ++i)
    EXPECT_TRUE(file[i].is_object() && (file[i].contains("op_uuid") || file[i].contains("remise")))
        << "ligne " << i << " de wifi_queue.json illisible";

  std::vector<Envoi> envois = travail.get();
  relais.arreter();
  relais.cycle();
  ASSERT_EQ(relais.erreurs(), 0);

  // Sessions survived: every collaborator kept working with its token, and is listed.
  int sansReponse = 0, refusees = 0;
  for (const auto& e : envois) {
    if (e.statut == 0) ++sansReponse;
    if (e.statut != 0 && e.statut != 200) ++refusees;
    if (e.statut != 0 && e.statut != 200) ADD_FAILURE() << e.statut << " " << e.erreur;
  }
  EXPECT_EQ(sansReponse, 0);
  EXPECT_EQ(refusees, 0);
  EXPECT_EQ(serveur.outil().resultat("etat_serveur_wifi")["sessions"].size(),
            static_cast<std::size_t>(kCollaborateurs));

  // Every change the server took (answered 200, or recognised as already applied when sent
  // again after the restart) reaches the owner, once.
  int manquantes = 0, doubles = 0;
  for (const auto& e : envois) {
    if (e.statut != 200) continue;
    auto it = relais.tirees().find(e.opUuid);
    if (it == relais.tirees().end()) {
      ++manquantes;
    } else if (it->second != 1) {
      ++doubles;
    }
  }
  EXPECT_EQ(manquantes, 0) << "changements acceptés perdus par l'arrêt brutal";
  EXPECT_EQ(doubles, 0) << "changements rendus deux fois au propriétaire";
  verifierVersions(relais.instantane()["tables"], envois);
}

TEST(ChargeEtPannes, ThreeHundredIdleConnectionsDoNotShutOutAClient) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  serveur.demarrer(instantaneEssai());
  const std::uint16_t port = serveur.port();
  const std::string jeton = serveur.ouvrirSession("marie");

  std::vector<std::unique_ptr<ConnexionTcp>> inactives;
  for (int i = 0; i < 300; ++i) {
    inactives.push_back(std::make_unique<ConnexionTcp>(port));
    if (i % 2 == 1) inactives.back()->envoyer("GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  // A normal client is still answered (at worst once the idle ones hit their read time-out).
  Tentative info = tenter(port, requeteHttp("GET", "/api/wifi/info"), 12s);
  ASSERT_EQ(info.issue, Issue::Reponse);
  EXPECT_EQ(info.reponse.statut, 200);
  Tentative lecture = tenter(port, requeteHttp("GET", "/api/wifi/snapshot", "", {entetePorteur(jeton)}), 12s);
  ASSERT_EQ(lecture.issue, Issue::Reponse);
  EXPECT_EQ(lecture.reponse.statut, 200);
  RecordProperty("attente_info_ms", static_cast<int>(info.reponse.duree.count()));

  // The idle ones get no answer and are closed; the server goes on.
  for (auto& c : inactives) {
    Lecture l = c->lireJusquaFermeture(15s);
    EXPECT_EQ(l.octets, "");
    EXPECT_NE(l.fin, FinLecture::DelaiDepasse);
  }
  EXPECT_EQ(tenter(port, requeteHttp("GET", "/api/wifi/info"), 5s).reponse.statut, 200);
}

// More connections than the server has slots, each sending its head one byte at a time (never
// idle long enough for a read time-out): a client whose request moves is still answered.
TEST(ChargeEtPannes, TricklingConnectionsBeyondEverySlotDoNotShutOutAClient) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  serveur.demarrer(instantaneEssai());
  const std::uint16_t port = serveur.port();
  constexpr int kLentes = 520;  // the server serves 512 at once
  std::vector<std::unique_ptr<ConnexionTcp>> lentes;
  for (int i = 0; i < kLentes; ++i) lentes.push_back(std::make_unique<ConnexionTcp>(port));
  std::atomic<bool> fin{false};
  std::thread goutte([&] {
    const std::string tete = "GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lent: " + std::string(60000, 'a');
    for (std::size_t octet = 0; octet < tete.size() && !fin; ++octet) {
      for (auto& c : lentes) c->envoyer(std::string_view(tete).substr(octet, 1));
      for (int i = 0; i < 10 && !fin; ++i) std::this_thread::sleep_for(100ms);
    }
  });
  std::this_thread::sleep_for(1s);
  Tentative info = tenter(port, requeteHttp("GET", "/api/wifi/info"), 30s);
  fin = true;
  goutte.join();
  ASSERT_EQ(info.issue, Issue::Reponse);
  EXPECT_EQ(info.reponse.statut, 200);
}

}  // namespace
}  // namespace talvor::partage::essai
