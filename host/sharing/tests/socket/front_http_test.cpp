// The HTTP front seen from a raw TCP client on 127.0.0.1: request parsing, routing and the exact
// bytes of the answers, against the real server started by the headless tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "sharing/tests/socket/client_http.hpp"
#include "sharing/tests/socket/serveur_essai.hpp"
#include "sharing/tests/socket/verifications.hpp"

namespace talvor::partage::essai {
namespace {

using namespace std::chrono_literals;

const std::string kFin = "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
const std::string k204 = "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0\r\n" + kFin;
const std::string k405 = "HTTP/1.1 405 Method Not Allowed\r\nContent-Type: text/plain\r\nContent-Length: 18\r\n" +
                         kFin + "Method Not Allowed";
const std::string k404 =
    "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n" + kFin + "Not Found";
const std::string kMarqueur = "<meta name=\"talvor-wifi-host\" content=\"1\" />";

const std::string kIntrouvable = "Identifiant introuvable sur l'appareil maître.";
const std::string kPinIncorrect = "Code PIN incorrect.";
const std::string kJetonManquant = "Jeton de session manquant.";
const std::string kSessionInconnue = "Session inconnue ou expirée.";

class FrontHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    EXIGER_OUTIL_PARTAGE();
    serveur_.demarrer(instantaneEssai());
  }
  std::uint16_t port() const { return serveur_.port(); }

  ServeurEssai serveur_;
};

TEST_F(FrontHttp, AnswersTextRoutesToTheByte) {
  struct Cas {
    std::string requete;
    const std::string& attendu;
  };
  const Cas cas[] = {
      {"OPTIONS /api/wifi/mutate HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://exemple\r\n\r\n", k204},
      {"OPTIONS * HTTP/1.1\r\n\r\n", k204},
      {requeteHttp("PUT", "/api/wifi/mutate", "{}"), k405},
      {requeteHttp("POST", "/", "{}"), k405},
      {requeteHttp("POST", "/api/wifi/info"), k405},
      {requeteHttp("DELETE", "/api/wifi/snapshot"), k405},
      {"get /api/wifi/info HTTP/1.1\r\n\r\n", k405},
      {"post /api/wifi/login HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", k405},
      {requeteHttp("GET", "/x/%2e%2e%2Fsecret.js"), k404},
      {requeteHttp("GET", "/a%2F..%2Fb.txt"), k404},
      {requeteHttp("GET", "/../../etc/hostname.conf"), k404},
      {requeteHttp("HEAD", "/..%2f..%2fetc%2fpasswd.txt"), k404},
  };
  for (const auto& c : cas) {
    ReponseHttp r = echanger(port(), c.requete);
    EXPECT_EQ(r.brut, c.attendu) << c.requete;
  }
}

TEST_F(FrontHttp, ClosesWithoutAnswerOnBrokenRequestLineOrOversizedHead) {
  std::string tropLongue = "GET /api/wifi/info HTTP/1.1\r\nX-Remplissage: " + std::string(70000, 'a') + "\r\n\r\n";
  const std::string cas[] = {"GET\r\n\r\n", "\r\n\r\n", "   \t \r\nHost: x\r\n\r\n", "GET\r\nHost: x\r\n\r\n",
                             tropLongue};
  for (const auto& requete : cas) {
    ReponseHttp r = echanger(port(), requete, 4s);
    EXPECT_TRUE(r.fermeeSansReponse()) << requete.substr(0, 60) << " -> " << r.brut.substr(0, 200);
  }
  // A long head that still ends within the limit is answered.
  std::string longue = "GET /api/wifi/info HTTP/1.1\r\nX-Remplissage: " + std::string(60000, 'a') + "\r\n\r\n";
  ReponseHttp r = echanger(port(), longue);
  verifierTete(r, 200, "OK", kTypeJson);
  EXPECT_EQ(r.json().value("mode_principal", false), true) << r.corps;
}

TEST_F(FrontHttp, SilentPeersAreClosedAfterTheReadTimeout) {
  // Three slow clients at once: nothing sent, a head never finished, a body never finished.
  ConnexionTcp muet(port());
  ConnexionTcp teteInachevee(port());
  ConnexionTcp corpsInacheve(port());
  ASSERT_TRUE(teteInachevee.envoyer("GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  ASSERT_TRUE(
      corpsInacheve.envoyer("POST /api/wifi/login HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"identifiant\":\"marie\"}"));

  Lecture l1, l2, l3;
  std::thread a([&] { l1 = muet.lireJusquaFermeture(15s); });
  std::thread b([&] { l2 = teteInachevee.lireJusquaFermeture(15s); });
  l3 = corpsInacheve.lireJusquaFermeture(15s);
  a.join();
  b.join();

  for (const Lecture* l : {&l1, &l2}) {
    EXPECT_EQ(l->octets, "");
    EXPECT_NE(l->fin, FinLecture::DelaiDepasse);
    EXPECT_GE(l->duree, 4s);  // closed by the server's time-out, not at once
  }
  // The body cut short by the time-out is passed on as it is: the endpoint sees {"identifiant":"marie"}.
  ReponseHttp r = analyserReponse(l3);
  EXPECT_GE(r.duree, 4s);
  verifierRefus(r, 401, "Unauthorized", kPinIncorrect);
}

// The login endpoint shows how much of the body the server took: the body {"identifiant":"jean"}
// (a revoked account: no attempt is counted, so none is slowed down) answers that the account is
// revoked when read, "Identifiant introuvable" when the length counted as 0.
TEST_F(FrontHttp, ContentLengthForms) {
  const std::string corps = R"({"identifiant":"jean"})";
  const std::string n = std::to_string(corps.size());
  struct Cas {
    std::string entetes;
    bool lu;
    bool tropGrand = false;  // announced beyond what a sign-in takes: refused before any reading
  };
  const Cas cas[] = {
      {"Content-Length: " + n, true},
      {"Content-Length: +" + n, true},
      {"Content-Length: 0" + n, true},
      {"content-length:" + n, true},
      {"CONTENT-LENGTH:   " + n + "   ", true},
      {"Content-Length: 0\r\nContent-Length: " + n, true},
      {"Content-Length: 18446744073709551615", true, true},  // fits 64 bits: capped, still too large
      {"Content-Length: 16385", true, true},
      {"Content-Length: 100", true},  // cut short by the peer: passed on unchanged
      {"Content-Length: -5", false},
      {"Content-Length: 12a", false},
      {"Content-Length: 18446744073709551616", false},  // 2^64 overflows
      {"Content-Length: 99999999999999999999999", false},
      {"Content-Length: +", false},
      {"Content-Length: -", false},
      {"Content-Length: ", false},
      {"Content-Length: 2 3", false},
      {"Content-Length: 0x17", false},
      {"Content-Length: ++" + n, false},
      {"Content-Length: " + n + "\r\nContent-Length: abc", false},
      {"Content-Length: 5", false},  // {"ide : cut, not JSON, an empty object
      {"X-Autre: 1", false},
  };
  for (const auto& c : cas) {
    ConnexionTcp cx(port());
    ASSERT_TRUE(cx.envoyer("POST /api/wifi/login HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.entetes + "\r\n\r\n" + corps));
    cx.fermerEcriture();
    ReponseHttp r = analyserReponse(cx.lireJusquaFermeture(10s));
    SCOPED_TRACE(c.entetes);
    if (c.tropGrand)
      verifierRefus(r, 400, "Bad Request", "Requête trop volumineuse pour l'appareil maître.");
    else if (c.lu)
      verifierRefus(r, 403, "Forbidden", "Ce compte collaborateur a été révoqué par le Propriétaire.");
    else
      verifierRefus(r, 401, "Unauthorized", kIntrouvable);
  }
}

TEST_F(FrontHttp, ContentLengthIsCappedAtFourMebibytes) {
  // Ten million announced to the change endpoint; the first 4194304 bytes are JSON, what follows
  // is not. Capped, the body is the change; read any further, it would not parse.
  const std::string jeton = serveur_.ouvrirSession("marie");
  std::string corps = upsert("caisse_velisa", enregistrementEssai("caisse_velisa", "plafond"), nouvelUuid()).dump();
  corps.resize(4194304, ' ');
  corps += "pas du JSON";
  ConnexionTcp cx(port());
  ASSERT_TRUE(cx.envoyer("POST /api/wifi/mutate HTTP/1.1\r\nContent-Length: 10000000\r\n" + entetePorteur(jeton) +
                         "\r\n\r\n" + corps));
  ReponseHttp r = analyserReponse(cx.lireJusquaFermeture(20s));
  EXPECT_EQ(r.statut, 200) << r.corps;
}

// A page of another site whose name was made to resolve to this machine (DNS rebinding) sends
// its own name as Host: refused. Addresses and localhost, with or without a port, pass.
TEST_F(FrontHttp, HostMustNameTheMachineByAddress) {
  struct Cas {
    const char* hote;
    int statut;
  } cas[] = {
      {"127.0.0.1", 200},        {"192.168.1.20:47820", 200},
      {"localhost:47820", 200},  {"LocalHost", 200},
      {"[::1]:47820", 200},      {"[fe80::1]", 200},
      {"evil.example", 403},     {"evil.example:47820", 403},
      {"127.0.0.1.nip.io", 403}, {"localhost.evil", 403},
      {"192.168.1.300", 403},    {"127.0.0.1:port", 403},
      {"[::1]x", 403},           {"1.2.3", 403},
  };
  for (const auto& c : cas) {
    ReponseHttp r = echanger(port(), std::string("GET /api/wifi/info HTTP/1.1\r\nHost: ") + c.hote + "\r\n\r\n");
    EXPECT_EQ(r.statut, c.statut) << c.hote;
    if (c.statut == 403) {
      verifierRefus(r, 403, "Forbidden", "Adresse de l'appareil maître non reconnue.");
    }
  }
  // Without any Host header (older clients): answered.
  EXPECT_EQ(echanger(port(), "GET /api/wifi/info HTTP/1.0\r\n\r\n").statut, 200);
}

TEST_F(FrontHttp, AuthorizationHeaderForms) {
  std::string t = serveur_.ouvrirSession("marie");
  ASSERT_EQ(t.size(), 64u);
  std::string majuscules = t;
  std::transform(majuscules.begin(), majuscules.end(), majuscules.begin(), ::toupper);
  struct Cas {
    std::vector<std::string> entetes;
    std::string erreur;  // "" for a 200 snapshot
  };
  const Cas cas[] = {
      {{"Authorization: Bearer  " + t + " "}, ""},
      {{"Authorization: bearer  " + t + " "}, ""},
      {{"Authorization: Bearer " + t}, ""},
      {{"authorization:Bearer " + t}, ""},
      {{"AUTHORIZATION:    Bearer " + t + "   "}, ""},
      {{"Authorization: Bearer " + t, "Authorization: Basic dXNlcjpwYXNz"}, ""},  // other values leave it
      {{"Authorization: Bearer inconnu", "Authorization: Bearer " + t}, ""},
      {{"Authorization: Bearer " + t, "Authorization: Bearer inconnu"}, kSessionInconnue},
      {{"Authorization: BEARER " + t}, kJetonManquant},
      {{"Authorization: Token " + t}, kJetonManquant},
      {{"Authorization: Bearer\t" + t}, kJetonManquant},
      {{"Authorization: Bearer" + t}, kJetonManquant},
      {{"Authorization: Bearer"}, kJetonManquant},
      {{"Authorization: Bearer      "}, kJetonManquant},
      {{"X-Authorization: Bearer " + t}, kJetonManquant},
      {{}, kJetonManquant},
      {{"Authorization: Bearer " + t.substr(0, 63)}, kSessionInconnue},
      {{"Authorization: Bearer " + majuscules}, kSessionInconnue},
      {{"Authorization: Bearer " + t + "0"}, kSessionInconnue},
  };
  for (const auto& c : cas) {
    ReponseHttp r = echanger(port(), requeteHttp("GET", "/api/wifi/snapshot", "", c.entetes));
    SCOPED_TRACE(c.entetes.empty() ? "(aucun)" : c.entetes.front());
    if (c.erreur.empty()) {
      verifierTete(r, 200, "OK", kTypeJson);
      EXPECT_EQ(r.json().value("ok", false), true);
    } else {
      verifierRefus(r, 401, "Unauthorized", c.erreur);
    }
  }
}

TEST_F(FrontHttp, EndpointsRouteOnTheDecodedPathAndIgnoreTheQuery) {
  Json instantane = instantaneEssai();
  for (const char* cible :
       {"/api/wifi/info", "/api%2Fwifi%2Finfo", "/api/wifi/inf%6f", "/api/wifi/info?x=1&y", "/api/wifi/info?"}) {
    ReponseHttp r = echanger(port(), requeteHttp("GET", cible));
    SCOPED_TRACE(cible);
    verifierTete(r, 200, "OK", kTypeJson);
    Json j = r.json();
    EXPECT_EQ(j.value("mode_principal", false), true);
    EXPECT_EQ(j.value("app_nom", ""), "TALVOR Velisa Pro");
    EXPECT_EQ(j.value("app_version", ""), "2.1.0");
    EXPECT_EQ(j.value("structure_nom", ""), kNomOrganisme);
    EXPECT_TRUE(j.contains("revision") && j["revision"].is_number_unsigned());
    // Compact UTF-8: the accents travel as they are, not as \u escapes.
    EXPECT_NE(r.corps.find(kNomOrganisme), std::string::npos) << r.corps;
  }

  const std::string selMarie = instantane["comptes"][1]["sel_hex"];
  for (const char* cible :
       {"/api/wifi/salt?identifiant=marie", "/api/wifi/salt?identifiant=%20MARIE+",
        "/api/wifi/salt?x=1&identifiant=Marie&identifiant=luc", "/api%2fwifi/salt?identifiant=marie"}) {
    ReponseHttp r = echanger(port(), requeteHttp("GET", cible));
    SCOPED_TRACE(cible);
    verifierTete(r, 200, "OK", kTypeJson);
    EXPECT_EQ(r.json(),
              (Json{{"ok", true}, {"sel_hex", selMarie}, {"a_mot_de_passe", true}, {"premier_acces", false}}));
  }
  verifierRefus(echanger(port(), requeteHttp("GET", "/api/wifi/salt?identifiant=jean")), 403, "Forbidden",
                "Ce compte a été révoqué par le Propriétaire.");
  for (const char* cible : {"/api/wifi/salt", "/api/wifi/salt?identifiant=", "/api/wifi/salt?Identifiant=marie",
                            "/api/wifi/salt?identifiant=inconnu"}) {
    SCOPED_TRACE(cible);
    verifierRefus(echanger(port(), requeteHttp("GET", cible)), 404, "Not Found",
                  "Identifiant collaborateur introuvable sur l'appareil maître.");
  }

  // A body that is not JSON reaches its endpoint as an empty object.
  verifierRefus(echanger(port(), requeteHttp("POST", "/api/wifi/login", "pas du json")), 401, "Unauthorized",
                kIntrouvable);
  verifierRefus(echanger(port(), requeteHttp("POST", "/api/wifi/rejoindre", "[1,2")), 404, "Not Found",
                "Code d'invitation introuvable sur l'appareil maître.");
  verifierRefus(echanger(port(), requeteHttp("POST", "/api/wifi/mutate", "{]", {entetePorteur("x")})), 401,
                "Unauthorized", kSessionInconnue);
  ReponseHttp sortie = echanger(port(), requeteHttp("POST", "/api/wifi/logout"));
  verifierTete(sortie, 200, "OK", kTypeJson);
  EXPECT_EQ(sortie.json(), (Json{{"ok", true}}));
}

TEST_F(FrontHttp, PageAddressesAllDeliverTheMarkedIndex) {
  ReponseHttp racine = echanger(port(), requeteHttp("GET", "/"));
  ASSERT_TRUE(racine.statut == 200 || racine.statut == 404) << racine.brut.substr(0, 300);
  if (racine.statut == 404) {
    // Built without the page: the index document is missing, said in so many words.
    verifierTete(racine, 404, "Not Found", "text/plain");
    EXPECT_EQ(racine.corps, "index.html introuvable");
  } else {
    verifierTete(racine, 200, "OK", "text/html; charset=utf-8");
    std::size_t fermetures = 0;
    for (auto p = racine.corps.find("</head>"); p != std::string::npos; p = racine.corps.find("</head>", p + 1)) {
      ++fermetures;
      ASSERT_GE(p, kMarqueur.size());
      EXPECT_EQ(racine.corps.substr(p - kMarqueur.size(), kMarqueur.size()), kMarqueur);
    }
    if (fermetures == 0) {
      EXPECT_EQ(racine.corps.rfind(kMarqueur, 0), 0u);
    }
  }
  for (const char* cible : {"/rejoindre-equipe?invite=482913", "/rejoindre-equipe", "/rejoindre-equipe/482913",
                            "/api/wifi/login", "/api/wifi/snapshot/", "/membres/fiche", "/a/../b", "/API/wifi/info"}) {
    SCOPED_TRACE(cible);
    EXPECT_EQ(echanger(port(), requeteHttp("GET", cible)).brut, racine.brut);
  }
  // HEAD is answered with its body too.
  EXPECT_EQ(echanger(port(), requeteHttp("HEAD", "/")).brut, racine.brut);
}

}  // namespace
}  // namespace talvor::partage::essai
