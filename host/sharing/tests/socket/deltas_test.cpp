// Deltas against the real server: revisions never handed out twice across a kill -9 (and exact
// across a clean end), and phones of every kind (whole reads, reads of the changes since, waiting
// reads) ending with the same records while collaborators write and the owner pushes deltas.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "sharing/tests/socket/client_http.hpp"
#include "sharing/tests/socket/serveur_essai.hpp"

namespace talvor::partage::essai {
namespace {

using namespace std::chrono_literals;

Json lireFichier(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Json::parse(texte, nullptr, false);
}

Json lecture(std::uint16_t port, const std::string& jeton, const std::string& query = {}) {
  ReponseHttp r = appelJson(port, "GET", "/api/wifi/snapshot" + (query.empty() ? "" : "?" + query), nullptr, jeton);
  EXPECT_EQ(r.statut, 200) << r.corps.substr(0, 300);
  return r.json();
}

std::uint64_t pousser(ServeurEssai& serveur, const Json& donnees) {
  return serveur.outil().resultat("maj_snapshot_wifi", {{"snapshotJson", donnees.dump()}}).at("revision");
}

Json avecNote(Json donnees, const std::string& note) {
  donnees["tables"]["membres_groupe"][0]["observations"] = note;
  return donnees;
}

// Pushes the state file never hears of, then kill -9: the restarted server starts above every
// revision a phone may hold, so a phone's revision never stands for other data.
TEST(Revisions, NeverHandedOutTwiceAcrossAKill) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  const Json instantane = instantaneEssai();
  serveur.demarrer(instantane);
  const std::string jeton = serveur.ouvrirSession("marie");
  pousser(serveur, avecNote(instantane, "un"));
  pousser(serveur, avecNote(instantane, "deux"));
  const Json tenu = lecture(serveur.port(), jeton);
  const auto revisionTenue = tenu.at("revision").get<std::uint64_t>();
  const Json reserve = lireFichier(serveur.dossierEtat() / "wifi_revision.json");
  EXPECT_GT(reserve.value("revision_reservee", 0u), revisionTenue) << reserve;

  const std::uint16_t port = serveur.port();
  serveur.tuer();
  const Json autre = avecNote(instantane, "après l'arrêt");
  const auto depart = serveur.demarrer(autre, port).at("revision").get<std::uint64_t>();
  EXPECT_GT(depart, revisionTenue);
  // The owner pushes as before; the phone's revision still names data the server no longer has.
  pousser(serveur, autre);
  pousser(serveur, autre);
  const Json relu = lecture(serveur.port(), jeton, "depuis=" + std::to_string(revisionTenue));
  ASSERT_FALSE(relu.contains("inchange")) << relu.dump().substr(0, 300);
  EXPECT_FALSE(relu.contains("depuis")) << "une révision d'avant l'arrêt se relit en entier";
  EXPECT_GT(relu.at("revision").get<std::uint64_t>(), revisionTenue);
  EXPECT_EQ(relu["tables"]["membres_groupe"][0]["observations"], "après l'arrêt");
}

// A clean end writes the exact revision; the next start serves the owner's data as it is now
// (it may have changed while sharing was off) under the next one, so a phone holding the old one
// reads the whole snapshot again instead of being told nothing changed.
TEST(Revisions, ExactAcrossACleanEnd) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  const Json instantane = instantaneEssai();
  serveur.demarrer(instantane);
  const std::string jeton = serveur.ouvrirSession("marie");
  pousser(serveur, instantane);
  const auto revision = pousser(serveur, instantane);
  EXPECT_EQ(lecture(serveur.port(), jeton).at("revision"), revision);
  const std::uint16_t port = serveur.port();
  EXPECT_EQ(serveur.fermer(), 0);
  EXPECT_EQ(lireFichier(serveur.dossierEtat() / "wifi_revision.json"), (Json{{"revision", revision}}));
  Json change = instantane;
  change["tables"]["membres_groupe"][0]["observations"] = "pendant l'arrêt";
  EXPECT_EQ(serveur.demarrer(change, port).at("revision"), revision + 1);
  const Json relu = lecture(serveur.port(), jeton, "depuis=" + std::to_string(revision));
  EXPECT_FALSE(relu.contains("inchange"));
  EXPECT_FALSE(relu.contains("depuis"));
  EXPECT_EQ(relu["tables"]["membres_groupe"][0]["observations"], "pendant l'arrêt");
}

// What a phone holds: records by table and id.
using Copie = std::map<std::string, std::map<std::string, Json>>;

// The whole snapshot replaces the copy; changes are laid over it. Returns the revision now held.
std::uint64_t appliquer(Copie& copie, const Json& reponse) {
  if (reponse.value("inchange", false)) return reponse.at("revision");
  if (!reponse.contains("depuis")) copie.clear();
  for (const auto& [table, lignes] : reponse.at("tables").items())
    for (const Json& l : lignes) copie[table][l.value("id", "")] = l;
  if (reponse.contains("depuis"))
    for (const Json& t : reponse.at("tombstones")) copie[t.value("table", "")].erase(t.value("id", ""));
  std::erase_if(copie, [](const auto& table) { return table.second.empty(); });
  return reponse.at("revision");
}

// The owner's page pushing deltas: drain, lay the changes over its data, push what changed.
class ProprietaireParDeltas {
 public:
  ProprietaireParDeltas(ServeurEssai& serveur, Json donnees, std::uint64_t base)
      : serveur_(serveur), donnees_(std::move(donnees)), base_(base) {}

  // False when the drain brought nothing (nothing pushed then).
  bool cycle() {
    Json tirage = serveur_.tirer();
    if (tirage.at("mutations").empty()) return false;
    // The last state of each record touched: present (written) or gone.
    std::map<std::pair<std::string, std::string>, std::optional<Json>> finales;
    for (const Json& m : tirage["mutations"]) {
      const std::string table = m.at("table");
      if (m.at("type") == "upsert")
        finales[{table, m["record"].value("id", "")}] = m["record"];
      else
        finales[{table, m.value("id", "")}] = std::nullopt;
    }
    Json tables = Json::object(), marques = Json::array();
    for (const auto& [cle, record] : finales) {
      Json& lignes = donnees_["tables"][cle.first];
      std::erase_if(lignes.get_ref<Json::array_t&>(), [&](const Json& l) { return l.value("id", "") == cle.second; });
      std::erase_if(donnees_["tombstones"].get_ref<Json::array_t&>(),
                    [&](const Json& t) { return t["table"] == cle.first && t["id"] == cle.second; });
      if (record) {
        lignes.push_back(*record);
        tables[cle.first]["upserts"].push_back(*record);
      } else {
        Json marque = {{"table", cle.first},
                       {"id", cle.second},
                       {"deleted_at", "2026-06-01T10:00:00.000Z"},
                       {"deleted_by", "Pasteur"}};
        donnees_["tombstones"].push_back(marque);
        marques.push_back(marque);
        tables[cle.first]["suppressions"].push_back(cle.second);
      }
    }
    Json r = serveur_.outil().resultat("appliquer_delta_wifi",
                                       {{"base", base_}, {"tables", tables}, {"tombstones", marques}});
    if (r.value("entier_requis", false)) {
      r = serveur_.outil().resultat("maj_snapshot_wifi", {{"snapshotJson", donnees_.dump()}});
      ++entiers_;
    }
    base_ = r.at("revision");
    return true;
  }
  int entiers() const { return entiers_; }

 private:
  ServeurEssai& serveur_;
  Json donnees_;
  std::uint64_t base_;
  int entiers_ = 0;
};

// Three phones side by side while two collaborators write and the owner pushes deltas: one reads
// the whole snapshot each time, one the changes since its revision, one waits for changes. Each
// ends with the records a whole read gives.
TEST(Deltas, PhonesOfEveryKindEndWithTheSameRecords) {
  EXIGER_OUTIL_PARTAGE();
  ServeurEssai serveur;
  const Json instantane = instantaneEssai(4, 4);
  const auto depart = serveur.demarrer(instantane).at("revision").get<std::uint64_t>();
  const std::uint16_t port = serveur.port();
  ProprietaireParDeltas proprietaire(serveur, instantane, depart);
  const std::vector<std::string> lecteurs = {serveur.ouvrirSession("luc"), serveur.ouvrirSession("collab00"),
                                             serveur.ouvrirSession("collab01")};
  const std::vector<std::string> auteurs = {serveur.ouvrirSession("marie"), serveur.ouvrirSession("collab02")};
  const std::vector<std::string> requetes = {"", "depuis=", "attendre=1&depuis="};

  // Each phone's first read, and one kept aside to read every change since at the end.
  std::vector<Copie> copies(3);
  std::vector<std::uint64_t> tenues(3);
  for (std::size_t i = 0; i < 3; ++i) tenues[i] = appliquer(copies[i], lecture(port, lecteurs[i]));
  Copie avant;
  const std::uint64_t revisionAvant = appliquer(avant, lecture(port, lecteurs[1]));

  std::atomic<bool> actifs{true};
  std::vector<std::thread> telephones;
  for (std::size_t i = 0; i < 3; ++i)
    telephones.emplace_back([&, i] {
      while (actifs) {
        const std::string query = requetes[i].empty() ? "" : requetes[i] + std::to_string(tenues[i]);
        tenues[i] = appliquer(copies[i], lecture(port, lecteurs[i], query));
        if (i != 2) std::this_thread::sleep_for(20ms);
      }
    });
  std::atomic<bool> ecrivent{true};
  std::thread relais([&] {
    while (ecrivent) {
      proprietaire.cycle();
      std::this_thread::sleep_for(100ms);
    }
  });
  std::vector<std::thread> collaborateurs;
  for (std::size_t a = 0; a < auteurs.size(); ++a)
    collaborateurs.emplace_back([&, a] {
      for (int n = 0; n < 30; ++n) {
        const std::string table = n % 2 == 0 ? "membres_groupe" : "caisse_velisa";
        // Its own records written again and again; now and then a record of the owner's deleted.
        char id[16];
        std::snprintf(id, sizeof id, "a%zu-%d", a, n % 5);
        Json mutation = n % 7 == 6 ? Json{{"type", "delete"},
                                          {"table", table},
                                          {"id", table + (a == 0 ? "-0" : "-1")},
                                          {"op_uuid", nouvelUuid()}}
                                   : upsert(table, enregistrementEssai(table, id), nouvelUuid());
        ReponseHttp r = appelJson(port, "POST", "/api/wifi/mutate", &mutation, auteurs[a]);
        EXPECT_EQ(r.statut, 200) << r.corps;
      }
    });
  for (auto& c : collaborateurs) c.join();
  ecrivent = false;
  relais.join();
  while (proprietaire.cycle()) {
  }
  actifs = false;
  for (auto& t : telephones) t.join();
  EXPECT_EQ(proprietaire.entiers(), 0) << "la base du propriétaire s'est perdue";

  Copie attendue;
  appliquer(attendue, lecture(port, lecteurs[0]));
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string query = requetes[i].empty() ? "" : requetes[i] + std::to_string(tenues[i]);
    appliquer(copies[i], lecture(port, lecteurs[i], query));
    EXPECT_EQ(copies[i], attendue) << "téléphone " << i;
  }
  // Every change since the first read, told as changes.
  const Json depuisLeDebut = lecture(port, lecteurs[1], "depuis=" + std::to_string(revisionAvant));
  EXPECT_EQ(depuisLeDebut.value("depuis", 0u), revisionAvant) << depuisLeDebut.dump().substr(0, 300);
  appliquer(avant, depuisLeDebut);
  EXPECT_EQ(avant, attendue);
}

}  // namespace
}  // namespace talvor::partage::essai
