// Phones reading only what changed since the revision they hold, possibly waiting for a change,
// and the runtime telling the host at once of each change it accepted.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <map>
#include <thread>

#include "sharing/endpoints/snapshot_read.hpp"
#include "sharing/tests/hote_essai.hpp"
#include "sharing/tests/sharing_test_support.hpp"

using namespace talvor::partage;
using namespace talvor::partage::essai;

namespace {

struct Hote : HoteEssai {
  using HoteEssai::HoteEssai;
  std::uint64_t pousser(const Json& instantane) {
    return commande("maj_snapshot_wifi", {{"snapshotJson", instantane.dump()}})["revision"].get<std::uint64_t>();
  }
  std::string connecter(const Json& corps) {
    auto r = poster("/api/wifi/login", corps);
    EXPECT_EQ(r.status, 200) << r.body;
    return corpsDe(r).value("token", "");
  }
  HttpResponse lireDepuis(const std::string& jeton, const std::string& query) {
    return router(requete("GET", "/api/wifi/snapshot", {}, jeton, query));
  }
  HttpResponse muter(const Json& corps, const std::string& jeton) { return poster("/api/wifi/mutate", corps, jeton); }
};

Json fiche(const std::string& id, const std::string& nom) { return {{"id", id}, {"nom", nom}}; }

Json upsert(const std::string& op, const std::string& table, Json record) {
  return {{"type", "upsert"}, {"table", table}, {"op_uuid", op}, {"record", std::move(record)}};
}

Json suppression(const std::string& op, const std::string& table, const std::string& id) {
  return {{"type", "delete"}, {"table", table}, {"op_uuid", op}, {"id", id}};
}

Json donnees(std::int64_t maintenant) {
  Json d = instantaneType(maintenant);
  d["tables"]["membres_groupe"] = Json::array({fiche("m1", "Kouassi"), fiche("m2", "Adjoua")});
  d["tables"]["caisse_velisa"] = Json::array({fiche("o1", "Quête")});
  d["tables"]["sujets_intercession"] = Json::array();
  return d;
}

// What a phone holds: records by table and id.
using Copie = std::map<std::string, std::map<std::string, Json>>;

Copie copieDe(const Json& tables) {
  Copie c;
  for (const auto& [table, lignes] : tables.items())
    for (const Json& l : lignes) c[table][l.value("id", "")] = l;
  return c;
}

// A phone's reading of an answer: the whole snapshot replaces its copy; changes are laid over it.
void appliquer(Copie& copie, const Json& reponse) {
  if (reponse.value("inchange", false)) return;
  if (!reponse.contains("depuis")) {
    copie = copieDe(reponse["tables"]);
    return;
  }
  for (const auto& [table, lignes] : reponse["tables"].items())
    for (const Json& l : lignes) copie[table][l.value("id", "")] = l;
  for (const Json& t : reponse["tombstones"]) copie[t.value("table", "")].erase(t.value("id", ""));
  std::erase_if(copie, [](const auto& table) { return table.second.empty(); });
}

void attendreQue(const std::function<bool()>& condition) {
  while (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

struct Lectures : ::testing::Test {
  void SetUp() override {
    base = hote.pousser(donnees(horloge.nowMs()));
    awa = hote.connecter({{"identifiant", "awa"}, {"pin_hash_hex", "pin-c1"}, {"mot_de_passe_hash_hex", "mdp-c1"}});
    bio = hote.connecter({{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}});
  }
  std::uint64_t revision() {
    std::lock_guard verrou(hote.runtime.verrou);
    return hote.runtime.etat.revision;
  }
  // A read of bio's that waits, on a thread of its own.
  std::future<HttpResponse> attendre(const std::string& jeton, std::uint64_t depuis, const std::string& secondes) {
    auto lecture = std::async(std::launch::async, [this, jeton, depuis, secondes] {
      return hote.lireDepuis(jeton, "depuis=" + std::to_string(depuis) + "&attendre=" + secondes);
    });
    attendreQue([&] { return hote.runtime.attentesEnCours() == 1; });
    return lecture;
  }
  HorlogeReglable horloge;
  DossierTemporaire dossier;
  Hote hote{horloge, dossier.chemin};
  std::uint64_t base = 0;
  std::string awa, bio;
};

}  // namespace

// After a whole read, the changes since: each record written once as it stands, a record written
// then deleted only as its marker, the structure when the owner changed it, the reader's account.
// Laid over the phone's copy they give what a whole read gives.
TEST_F(Lectures, ChangementsDepuisLaRevisionDuTelephone) {
  const Json entier = corpsDe(hote.lireDepuis(bio, ""));
  const auto r0 = entier["revision"].get<std::uint64_t>();
  Copie telephone = copieDe(entier["tables"]);

  const Json delta = {{"base", base},
                      {"tables", {{"membres_groupe", {{"upserts", Json::array({fiche("m2", "Adjoua B.")})}}}}},
                      {"structure", {{"nomOrganisme", "Église de la Paix"}}}};
  ASSERT_EQ(hote.commande("appliquer_delta_wifi", delta)["ok"], true);
  for (const Json& m :
       {upsert("u1", "membres_groupe", fiche("m1", "Yao")), upsert("u2", "membres_groupe", fiche("m1", "Yao Kouamé")),
        upsert("u3", "sujets_intercession", fiche("n1", "Santé")),
        upsert("u4", "sujets_intercession", fiche("k1", "Passager")), suppression("d1", "sujets_intercession", "k1"),
        suppression("d2", "caisse_velisa", "o1")})
    ASSERT_EQ(hote.muter(m, awa).status, 200) << m;

  const Json changes = corpsDe(hote.lireDepuis(bio, "depuis=" + std::to_string(r0)));
  EXPECT_EQ(changes["ok"], true);
  EXPECT_EQ(changes["depuis"], r0);
  EXPECT_EQ(changes["revision"], r0 + 7);
  EXPECT_EQ(changes["compte"]["identifiant"], "Bio");
  EXPECT_FALSE(changes["compte"].contains("pin_hash_hex"));
  EXPECT_EQ(changes["structure"]["nomOrganisme"], "Église de la Paix");
  ASSERT_EQ(changes["tables"]["membres_groupe"].size(), 2u);
  EXPECT_EQ(changes["tables"]["membres_groupe"][0]["nom"], "Yao Kouamé");
  EXPECT_EQ(changes["tables"]["membres_groupe"][1]["nom"], "Adjoua B.");
  EXPECT_EQ(changes["tables"]["sujets_intercession"].size(), 1u);  // n1; k1 only as its marker
  EXPECT_FALSE(changes["tables"].contains("caisse_velisa"));
  std::set<std::string> marques;
  for (const Json& t : changes["tombstones"])
    marques.insert(t["table"].get<std::string>() + "/" + t["id"].get<std::string>());
  EXPECT_EQ(marques, (std::set<std::string>{"caisse_velisa/o1", "sujets_intercession/k1"}));

  appliquer(telephone, changes);
  EXPECT_EQ(telephone, copieDe(corpsDe(hote.lireDepuis(bio, ""))["tables"]));

  // One more change: no structure this time; the revision just read is then unchanged.
  ASSERT_EQ(hote.muter(upsert("u5", "membres_groupe", fiche("m9", "Neuf")), awa).status, 200);
  const Json suite = corpsDe(hote.lireDepuis(bio, "depuis=" + std::to_string(r0 + 7)));
  EXPECT_FALSE(suite.contains("structure"));
  ASSERT_EQ(suite["tables"].size(), 1u) << suite;
  ASSERT_EQ(suite["tables"]["membres_groupe"].size(), 1u) << suite;
  EXPECT_EQ(suite["tables"]["membres_groupe"][0]["id"], "m9");
  EXPECT_EQ(corpsDe(hote.lireDepuis(bio, "depuis=" + std::to_string(r0 + 8))),
            (Json{{"ok", true}, {"revision", r0 + 8}, {"inchange", true}}));
}

// Whatever cannot be told as changes is answered with the whole snapshot, byte for byte as a read
// without `depuis`: a revision before a whole push, one not reached yet, one not written as the
// server writes revisions, and a record the owner removed without a marker.
TEST_F(Lectures, SinonLInstantaneEntier) {
  const std::uint64_t avantPoussee = revision();
  const std::uint64_t poussee = hote.pousser(donnees(horloge.nowMs()));
  ASSERT_EQ(hote.muter(upsert("u1", "membres_groupe", fiche("m1", "Yao")), awa).status, 200);
  const std::uint64_t r = revision();
  struct Cas {
    const char* nom;
    std::string query;
  } cas[] = {
      {"avant une poussee entiere", "depuis=" + std::to_string(avantPoussee)},
      {"pas encore atteinte", "depuis=" + std::to_string(r + 5)},
      {"zero devant", "depuis=0" + std::to_string(r - 1)},
      {"pas un nombre", "depuis=abc"},
      {"trop grande", "depuis=99999999999999999999999"},
  };
  for (const auto& c : cas) EXPECT_EQ(hote.lireDepuis(bio, c.query).body, hote.lireDepuis(bio, "").body) << c.nom;
  EXPECT_TRUE(corpsDe(hote.lireDepuis(bio, "depuis=" + std::to_string(r - 1))).contains("depuis"));

  ASSERT_EQ(hote.commande(
                "appliquer_delta_wifi",
                {{"base", poussee}, {"tables", {{"membres_groupe", {{"suppressions", Json::array({"m2"})}}}}}})["ok"],
            true);
  const Json apres = corpsDe(hote.lireDepuis(bio, "depuis=" + std::to_string(r)));
  EXPECT_FALSE(apres.contains("depuis")) << "m2 ôté sans marque : le téléphone relit tout";
  EXPECT_EQ(apres["tables"]["membres_groupe"].size(), 1u);
}

// Records written since come in the order they stand in the table, as a whole read lists them,
// not in the order of their ids.
TEST_F(Lectures, ChangementsDansLOrdreDeLaTable) {
  const std::uint64_t r0 = revision();
  for (const char* id : {"zz", "mm", "aa"})
    ASSERT_EQ(hote.muter(upsert(std::string("u-") + id, "membres_groupe", fiche(id, id)), awa).status, 200);
  const Json delta = corpsDe(hote.lireDepuis(bio, "depuis=" + std::to_string(r0)));
  ASSERT_TRUE(delta.contains("depuis"));
  std::vector<std::string> ids, attendus;
  for (const Json& l : delta["tables"]["membres_groupe"]) ids.push_back(l.value("id", ""));
  const Json entier = corpsDe(hote.lireDepuis(bio, ""));
  for (const Json& l : entier["tables"]["membres_groupe"])
    if (std::string id = l.value("id", ""); id.size() == 2 && id[0] == id[1]) attendus.push_back(id);
  EXPECT_EQ(attendus, (std::vector<std::string>{"zz", "mm", "aa"}));
  EXPECT_EQ(ids, attendus);
}

TEST(AttenteDemandee, EntierBorneSinonAucune) {
  struct Cas {
    const char* query;
    std::int64_t secondes;
  } cas[] = {{"attendre=5", 5},
             {"depuis=3&attendre=30", 30},
             {"attendre=31", kAttenteMaxSecondes},
             {"attendre=007", 7},
             {"attendre=99999999999999999999999", kAttenteMaxSecondes},
             {"attendre=0", 0},
             {"attendre=abc", 0},
             {"attendre=-1", 0},
             {"attendre=1.5", 0},
             {"attendre=", 0},
             {"", 0}};
  for (const auto& c : cas) EXPECT_EQ(attenteDemandee(c.query), c.secondes) << c.query;
}

// A read that holds the current revision waits (the runtime's clock stands still here, so only a
// change, a stop or a revocation followed by the end of the wait can end it).
TEST_F(Lectures, LectureEnAttenteRepondDesQuUnAutreChange) {
  hote.runtime.actif = true;
  const std::uint64_t r = revision();
  auto lecture = attendre(bio, r, "30");
  ASSERT_EQ(hote.muter(upsert("u1", "membres_groupe", fiche("m7", "Venu")), awa).status, 200);
  const Json reponse = corpsDe(lecture.get());
  EXPECT_EQ(reponse["revision"], r + 1);
  EXPECT_EQ(reponse["depuis"], r);
  ASSERT_EQ(reponse["tables"]["membres_groupe"].size(), 1u) << reponse;
  EXPECT_EQ(reponse["tables"]["membres_groupe"][0]["nom"], "Venu");
  EXPECT_EQ(hote.runtime.attentesEnCours(), 0u);
}

TEST_F(Lectures, SessionRevoqueePendantLAttente) {
  hote.runtime.actif = true;
  auto lecture = attendre(bio, revision(), "30");
  hote.commande("revoquer_session_wifi", {{"token", bio}});
  horloge.avancer(30 * 1000);
  const HttpResponse reponse = lecture.get();
  EXPECT_EQ(reponse.status, 401);
  EXPECT_EQ(corpsDe(reponse)["erreur"], "Session révoquée par le Propriétaire.");
}

TEST_F(Lectures, ArretPendantLAttente) {
  hote.runtime.actif = true;
  const std::uint64_t r = revision();
  auto lecture = attendre(bio, r, "30");
  hote.commande("arreter_serveur_wifi");
  EXPECT_EQ(corpsDe(lecture.get()), (Json{{"ok", true}, {"revision", r}, {"inchange", true}}));
}

TEST_F(Lectures, AttenteEcouleeOuNonDemandee) {
  hote.runtime.actif = true;
  const std::uint64_t r = revision();
  const Json inchange = {{"ok", true}, {"revision", r}, {"inchange", true}};
  auto lecture = attendre(bio, r, "2");
  horloge.avancer(2000);
  EXPECT_EQ(corpsDe(lecture.get()), inchange);
  // No wait: an unreadable `attendre`, an old `depuis`, or no session.
  for (const std::string& query : {"depuis=" + std::to_string(r) + "&attendre=abc",
                                   "depuis=" + std::to_string(r) + "&attendre=-3", "depuis=" + std::to_string(r)})
    EXPECT_EQ(corpsDe(hote.lireDepuis(bio, query)), inchange) << query;
  EXPECT_TRUE(corpsDe(hote.lireDepuis(bio, "depuis=" + std::to_string(r - 1) + "&attendre=30")).contains("tables"));
  EXPECT_EQ(hote.lireDepuis("inconnu", "depuis=" + std::to_string(r) + "&attendre=30").status, 401);
}

namespace {

// One HTTP exchange over 127.0.0.1: the whole answer, or "" when the connection failed.
std::string echanger(std::uint16_t port, const std::string& requete) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return {};
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(port);
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string lu;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 &&
      ::send(fd, requete.data(), requete.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(requete.size())) {
    char tampon[4096];
    for (ssize_t n; (n = ::recv(fd, tampon, sizeof tampon, 0)) > 0;) lu.append(tampon, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return lu;
}

std::string corpsHttp(const std::string& reponse) {
  auto fin = reponse.find("\r\n\r\n");
  return fin == std::string::npos ? std::string() : reponse.substr(fin + 4);
}

}  // namespace

// A waiting read holds a connection slot; with every slot taken, a new connection gets it and the
// waiting read is answered as things stand.
TEST(LectureEnAttente, CedeSonCreneauAUneConnexionQuiAttend) {
  HorlogeReglable horloge;
  DossierTemporaire dossier;
  OptionsRuntime options = HoteEssai::options(horloge, dossier.chemin);
  options.connexionsMax = 1;
  WifiRuntime runtime(options);
  PageEnMemoire page;
  talvor::CommandTable table;
  registerSharingCommands(table, runtime, page);
  auto demarrage =
      table.dispatch("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", donnees(horloge.nowMs()).dump()}});
  ASSERT_TRUE(demarrage.ok) << demarrage.error;
  const Json statut = Json::parse(demarrage.value.get<std::string>());
  const auto port = statut["port"].get<std::uint16_t>();
  const auto r = statut["revision"].get<std::uint64_t>();
  auto connexion =
      router(runtime, page, requete("POST", "/api/wifi/login", R"({"identifiant":"bio","pin_hash_hex":"pin-c2"})"));
  const std::string jeton = corpsDe(connexion)["token"];

  auto lecture = std::async(std::launch::async, [&] {
    return echanger(port, "GET /api/wifi/snapshot?depuis=" + std::to_string(r) +
                              "&attendre=30 HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + jeton +
                              "\r\n\r\n");
  });
  attendreQue([&] { return runtime.attentesEnCours() == 1; });
  const std::string info = echanger(port, "GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(Json::parse(corpsHttp(info), nullptr, false).value("mode_principal", false), true) << info;
  EXPECT_EQ(Json::parse(corpsHttp(lecture.get())), (Json{{"ok", true}, {"revision", r}, {"inchange", true}}));
  table.dispatch("arreter_serveur_wifi", Json::object());
  runtime.attendreFinEcoute();
}

// The host hears of every change the server accepted, once, after the lock is released; of no
// refusal and no replay.
TEST_F(Lectures, ObservateurDesChangementsAcceptes) {
  std::vector<std::uint64_t> entendues;
  hote.runtime.observerChangementsAcceptes([&](std::uint64_t r) {
    std::lock_guard verrou(hote.runtime.verrou);  // free: the observer may read the state
    EXPECT_EQ(hote.runtime.etat.revision, r);
    entendues.push_back(r);
  });
  const std::string lea = hote.connecter({{"identifiant", "lea"}, {"pin_hash_hex", "pin-c3"}});
  const std::uint64_t r = revision();
  struct Cas {
    Json corps;
    std::string jeton;
    int statut;
  } cas[] = {
      {upsert("u1", "membres_groupe", fiche("m5", "Un")), awa, 200},
      {upsert("u1", "membres_groupe", fiche("m5", "Un")), awa, 200},  // replay
      {upsert("u2", "membres_groupe", fiche("m6", "Deux")), lea, 403},
      {upsert("u3", "comptes", fiche("c1", "Trois")), awa, 403},
      {suppression("d1", "membres_groupe", "m1"), bio, 403},
      {upsert("u4", "membres_groupe", {{"nom", "sans id"}}), awa, 400},
      {[] {
         Json c = upsert("u5", "membres_groupe", fiche("m5", "Cinq"));
         c["base_version"] = 0;
         return c;
       }(),
       awa, 409},
      {upsert("u6", "membres_groupe", fiche("m6", "Six")), "", 401},
      {suppression("d2", "membres_groupe", "m2"), awa, 200},
  };
  for (const auto& c : cas) EXPECT_EQ(hote.muter(c.corps, c.jeton).status, c.statut) << c.corps;
  EXPECT_EQ(entendues, (std::vector<std::uint64_t>{r + 1, r + 2}));
}
