/*
 * Tests the Wi-Fi sharing server's lifecycle: the port range it tries, which local IPv4 address it
 * announces, and its start, stop, status and snapshot commands. The Commandes fixture builds a
 * WifiRuntime over an adjustable clock, a temporary data folder and a probe that never finds an
 * address, then registers the sharing commands on a command table. Tests dispatch commands by name
 * and parse their answers, which come back as JSON text. The members must stay in their declared
 * order, because options() reads horloge and dossier while runtime is being built.
 */
#include "sharing/lifecycle.hpp"

#include <gtest/gtest.h>

#include "bridge/command_table.hpp"
#include "platform/socket.hpp"
#include "sharing/sharing_commands.hpp"
#include "sharing/tests/sharing_test_support.hpp"

using namespace talvor::partage;
using namespace talvor::partage::essai;
using talvor::CommandTable;

namespace {

std::uint32_t ip(int a, int b, int c, int d) {
  return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(b) << 16) |
         (static_cast<std::uint32_t>(c) << 8) | static_cast<std::uint32_t>(d);
}

// The host's command table over a runtime whose probes answer from a list.
struct Commandes : ::testing::Test {
  // The commands are registered in the constructor body, after every member, runtime and table
  // included, has been constructed.
  Commandes() : runtime(options()) { registerSharingCommands(table, runtime, page); }
  OptionsRuntime options() {
    OptionsRuntime o;
    o.horloge = &horloge;
    o.dossierDonneesLocales = dossier.chemin;
    o.sonde = [](std::string_view, std::uint16_t) { return std::optional<std::uint32_t>(); };
    return o;
  }
  talvor::CommandOutcome appeler(const char* nom, Json arguments = Json::object()) {
    return table.dispatch(nom, arguments);
  }
  // Returns null JSON when the command failed, so that get<std::string> is never called on a
  // failed outcome's value.
  Json statut(const talvor::CommandOutcome& issue) {
    EXPECT_TRUE(issue.ok) << issue.error;
    return issue.ok ? Json::parse(issue.value.get<std::string>()) : Json();
  }
  Json demarrer(int port, const std::string& instantane) {
    return statut(appeler("demarrer_serveur_wifi", {{"port", port}, {"snapshotJson", instantane}}));
  }
  HorlogeReglable horloge;
  DossierTemporaire dossier;
  PageEnMemoire page;
  WifiRuntime runtime;
  CommandTable table;
};

}  // namespace

// A request of 0 means the default 47820. Otherwise the range runs from the requested port to ten
// above it, capped at 65535: 65530 gives (65530, 65535).
TEST(CycleDeVie, PlageDesPorts) {
  struct Cas {
    std::uint16_t demande;
    std::uint32_t premier, fin;
  } cas[] = {{0, 47820, 47830},     {47820, 47820, 47830}, {65525, 65525, 65535},
             {65530, 65530, 65535}, {65535, 65535, 65535}, {1, 1, 11}};
  for (const auto& c : cas) EXPECT_EQ(plagePorts(c.demande), std::make_pair(c.premier, c.fin)) << c.demande;
}

TEST(CycleDeVie, AdresseAnnoncee) {
  struct Cas {
    std::uint32_t adresse;
    bool annoncable;
  } cas[] = {{ip(192, 168, 1, 20), true}, {ip(10, 0, 0, 5), true},     {ip(0, 0, 0, 0), false},
             {ip(127, 0, 0, 1), false},   {ip(127, 255, 1, 1), false}, {ip(169, 254, 3, 4), false},
             {ip(169, 253, 3, 4), true},  {ip(172, 16, 0, 9), true}};
  for (const auto& c : cas) EXPECT_EQ(adresseAnnoncable(c.adresse), c.annoncable) << ipv4EnTexte(c.adresse);

  // Only a link-local address: the loopback is announced.
  std::vector<std::string> essayees;
  // Each target is probed on port 80 and always gets a link-local answer, so every target in the
  // listed order is tried before the loopback fallback.
  auto lienLocal = [&](std::string_view cible, std::uint16_t port) -> std::optional<std::uint32_t> {
    EXPECT_EQ(port, 80);
    essayees.emplace_back(cible);
    return ip(169, 254, 10, 10);
  };
  EXPECT_EQ(adresseAnnoncee(lienLocal), "127.0.0.1");
  EXPECT_EQ(essayees, (std::vector<std::string>{"192.168.1.1", "192.168.0.1", "192.168.137.1", "192.168.43.1",
                                                "10.0.0.1", "172.16.0.1", "8.8.8.8"}));
  // The first probe that passes wins; failing probes are skipped.
  int appel = 0;
  // The first probe fails and the second returns a loopback address, which is refused; the third
  // is the first usable one and wins.
  auto troisieme = [&](std::string_view, std::uint16_t) -> std::optional<std::uint32_t> {
    ++appel;
    if (appel == 1) return std::nullopt;
    if (appel == 2) return ip(127, 0, 1, 1);
    return ip(192, 168, 43, 7);
  };
  EXPECT_EQ(adresseAnnoncee(troisieme), "192.168.43.7");
}

TEST_F(Commandes, DemarrerArreterEtRedemarrer) {
  // The initial status before any start.
  EXPECT_EQ(statut(appeler("etat_serveur_wifi")), (Json{{"actif", false},
                                                        {"ip", "127.0.0.1"},
                                                        {"port", 47820},
                                                        {"url_base", ""},
                                                        {"sessions", Json::array()},
                                                        {"revision", 0}}));
  // A snapshot text that is not JSON: the start fails with the parser's message, nothing listens.
  auto illisible = appeler("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", "pas du json"}});
  EXPECT_FALSE(illisible.ok);
  EXPECT_EQ(illisible.error.rfind("Snapshot JSON invalide : ", 0), 0u) << illisible.error;
  EXPECT_EQ(statut(appeler("etat_serveur_wifi"))["actif"], false);

  // Port 0 starts in the default range, and the first snapshot install brings the revision to 1.
  Json s = demarrer(0, "{}");
  ASSERT_EQ(s["actif"], true);
  int port = s["port"];
  EXPECT_EQ(s["url_base"], "http://127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(s["revision"], 1);

  // A second start while running: same address, the snapshot installed again.
  Json deux = demarrer(1, instantaneType(horloge.nowMs()).dump());
  EXPECT_EQ(deux["url_base"], s["url_base"]);
  EXPECT_EQ(deux["revision"], 2);
  Json trois = demarrer(1, instantaneType(horloge.nowMs()).dump());
  EXPECT_EQ(trois["revision"], 3);

  // A collaborator signs in; the status lists its active session.
  auto login =
      router(runtime, page, requete("POST", "/api/wifi/login", R"({"identifiant":"bio","pin_hash_hex":"pin-c2"})"));
  ASSERT_EQ(login.status, 200);
  EXPECT_EQ(statut(appeler("etat_serveur_wifi"))["sessions"].size(), 1u);

  // Stopping twice succeeds, and a repeated stop answers null. After the stop, the status keeps
  // the port, the revision and the sessions, but clears url_base.
  EXPECT_TRUE(appeler("arreter_serveur_wifi").ok);
  EXPECT_TRUE(appeler("arreter_serveur_wifi").value.is_null());
  Json arrete = statut(appeler("etat_serveur_wifi"));
  EXPECT_EQ(arrete["actif"], false);
  EXPECT_EQ(arrete["url_base"], "");
  EXPECT_EQ(arrete["port"], port);
  EXPECT_EQ(arrete["revision"], 3);
  EXPECT_EQ(arrete["sessions"].size(), 1u);

  // The listener is gone within one pause; a new start binds again and merges the state file.
  runtime.attendreFinEcoute();
  // 300001 ms is just over five minutes.
  horloge.avancer(300001);
  Json relance = demarrer(port, instantaneType(horloge.nowMs()).dump());
  EXPECT_EQ(relance["actif"], true);
  EXPECT_EQ(relance["port"], port);
  EXPECT_EQ(relance["revision"], 4);
  // The session came back with its written activity time, now over 5 minutes old.
  EXPECT_TRUE(relance["sessions"].empty());
  EXPECT_EQ(runtime.etat.sessions.size(), 1u);
}

TEST_F(Commandes, PortsOccupesPuisPortDuSysteme) {
  // Hold ten consecutive free ports.
  std::vector<talvor::plateforme::TcpListener> tenus;
  std::string erreur;
  std::uint16_t premier = 0;
  // Looks for ten consecutive ports that can be held, starting at 49200 in steps of ten. A block
  // is dropped at its first failed bind, and premier ends on the block that was fully held.
  for (std::uint16_t base = 49200; base < 60000 && tenus.size() < 10; base += 10) {
    tenus.clear();
    for (std::uint16_t p = base; p < base + 10; ++p) {
      auto l = talvor::plateforme::TcpListener::bindAllInterfaces(p, erreur);
      if (!l) break;
      tenus.push_back(std::move(*l));
    }
    premier = base;
  }
  ASSERT_EQ(tenus.size(), 10u);
  Json s = demarrer(premier, "{}");
  int port = s["port"];
  // Every port in the requested range is taken, so the server must settle on a port outside it and
  // not on 0.
  EXPECT_TRUE(port < premier || port >= premier + 10) << port;
  EXPECT_NE(port, 0);
}

TEST_F(Commandes, ErreursDesCommandes) {
  auto issue = appeler("maj_snapshot_wifi", {{"snapshotJson", "{pas json"}});
  EXPECT_FALSE(issue.ok);
  EXPECT_EQ(issue.error.rfind("Snapshot JSON invalide : ", 0), 0u) << issue.error;
  // An unreadable snapshot leaves the revision at 0.
  EXPECT_EQ(statut(appeler("etat_serveur_wifi"))["revision"], 0);

  auto ok = appeler("maj_snapshot_wifi", {{"snapshotJson", "{}"}});
  EXPECT_EQ(Json::parse(ok.value.get<std::string>()), (Json{{"ok", true}, {"revision", 1}}));

  // Misspelt or mistyped arguments: an error naming the command, nothing changes.
  struct Cas {
    const char* commande;
    Json arguments;
  } cas[] = {{"maj_snapshot_wifi", {{"snapshot", "{}"}}},
             {"demarrer_serveur_wifi", {{"port", 70000}, {"snapshotJson", "{}"}}},
             {"demarrer_serveur_wifi", {{"port", "47820"}, {"snapshotJson", "{}"}}},
             {"demarrer_serveur_wifi", {{"port", 0}}},
             {"revoquer_session_wifi", {{"jeton", "x"}}}};
  for (const auto& c : cas) {
    auto e = appeler(c.commande, c.arguments);
    EXPECT_FALSE(e.ok) << c.commande;
    EXPECT_NE(e.error.find(c.commande), std::string::npos) << e.error;
  }
  // None of the failed calls changed the state: the revision stays 1.
  EXPECT_EQ(statut(appeler("etat_serveur_wifi")), (Json{{"actif", false},
                                                        {"ip", "127.0.0.1"},
                                                        {"port", 47820},
                                                        {"url_base", ""},
                                                        {"sessions", Json::array()},
                                                        {"revision", 1}}));
  // Revocation of an unknown token succeeds.
  EXPECT_TRUE(appeler("revoquer_session_wifi", {{"token", "inconnu"}}).ok);
  // With nothing queued, the drain gives empty lists, null for the account and invitation updates,
  // and the current revision.
  auto vidange = appeler("tirer_mutations_wifi");
  EXPECT_EQ(Json::parse(vidange.value.get<std::string>()), (Json{{"mutations", Json::array()},
                                                                 {"comptes_maj", nullptr},
                                                                 {"invitations_maj", nullptr},
                                                                 {"sessions", Json::array()},
                                                                 {"revision", 1}}));
}
