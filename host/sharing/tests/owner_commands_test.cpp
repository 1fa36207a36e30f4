// The owner page's commands where its own side fails: changes it could not store stay with the
// server, a revocation holds without a snapshot, and a start never serves an unreadable snapshot.
#include <gtest/gtest.h>

#include "bridge/command_table.hpp"
#include "platform/atomic_file.hpp"
#include "platform/socket.hpp"
#include "sharing/sharing_commands.hpp"
#include "sharing/state/state_file.hpp"
#include "sharing/tests/hote_essai.hpp"
#include "sharing/tests/sharing_test_support.hpp"

using namespace talvor::partage;
using namespace talvor::partage::essai;
using talvor::CommandTable;

namespace {

// One host process over a shared clock and folder: its runtime and command table.
struct Hote : HoteEssai {
  using HoteEssai::HoteEssai;
  void pousser(const Json& instantane, Json enAttente = nullptr) {
    Json args = {{"snapshotJson", instantane.dump()}};
    if (!enAttente.is_null()) args["en_attente"] = std::move(enAttente);
    commande("maj_snapshot_wifi", std::move(args));
  }
  std::string connecter(const char* identifiant, const char* pin, const char* mdp = "") {
    auto r = poster("/api/wifi/login",
                    {{"identifiant", identifiant}, {"pin_hash_hex", pin}, {"mot_de_passe_hash_hex", mdp}});
    EXPECT_EQ(r.status, 200) << r.body;
    return corpsDe(r).value("token", "");
  }
};

struct CoteProprietaire : ::testing::Test {
  std::filesystem::path fichier(const char* nom) { return dossier.chemin / "TALVOR" / "com.talvor.velisa" / nom; }
  HorlogeReglable horloge;
  DossierTemporaire dossier;
};

Json upsert(const std::string& op, const std::string& id, const std::string& nom) {
  return {{"type", "upsert"}, {"table", "membres_groupe"}, {"op_uuid", op}, {"record", {{"id", id}, {"nom", nom}}}};
}

std::vector<std::string> operations(const Json& vidange) {
  std::vector<std::string> ops;
  for (const auto& m : vidange["mutations"]) ops.push_back(m["op_uuid"]);
  return ops;
}

std::vector<std::string> idsMembres(Hote& hote) {
  std::lock_guard verrou(hote.runtime.verrou);
  std::vector<std::string> ids;
  for (const auto& m : hote.runtime.etat.tables["membres_groupe"]) ids.push_back(m["id"]);
  return ids;
}

Json avecCompte(Json instantane, const char* id, bool actif) {
  for (auto& c : instantane["comptes"])
    if (c["id"] == id) c["actif"] = actif;
  return instantane;
}

}  // namespace

// The owner's page took op-1 and op-3 but could not store op-2 (its storage failed): op-2 stays in
// the collaborators' view, in the queue file across a restart, and comes back at every drain until
// a drain no longer names it; a resend is still answered as accepted, never lost.
TEST_F(CoteProprietaire, ChangementNonStockeParLeProprietaireResteAuServeur) {
  Json instantane = instantaneType(horloge.nowMs());
  Json chezLui = instantane;  // the owner's data once op-1 and op-3 are stored
  {
    Hote hote(horloge, dossier.chemin);
    hote.pousser(instantane);
    std::string jeton = hote.connecter("awa", "pin-c1", "mdp-c1");
    for (auto [op, id] : {std::pair{"op-1", "r1"}, {"op-2", "r2"}, {"op-3", "r3"}})
      ASSERT_EQ(hote.poster("/api/wifi/mutate", upsert(op, id, "Nom " + std::string(id)), jeton).status, 200);
    EXPECT_EQ(operations(hote.commande("tirer_mutations_wifi")), (std::vector<std::string>{"op-1", "op-2", "op-3"}));

    for (auto [op, id] : {std::pair{"op-1", "r1"}, {"op-3", "r3"}})
      chezLui["tables"]["membres_groupe"].push_back({{"id", id}, {"op_uuid", op}, {"nom", "Nom " + std::string(id)}});
    hote.pousser(chezLui, Json::array({"op-2"}));
    EXPECT_EQ(idsMembres(hote), (std::vector<std::string>{"m1", "r1", "r3", "r2"}));
    auto vue = corpsDe(hote.lire(jeton));
    EXPECT_EQ(vue["tables"]["membres_groupe"].size(), 4u);
    // Sent again by the collaborator: known, and still on its way to the owner.
    auto r = hote.poster("/api/wifi/mutate", upsert("op-2", "r2", "Nom r2"), jeton);
    EXPECT_EQ(corpsDe(r)["idempotent"], true);
  }  // the host ends before the owner's next drain

  Hote second(horloge, dossier.chemin);
  {
    std::lock_guard verrou(second.runtime.verrou);
    ContexteEtat ctx = second.runtime.contexte();
    appliquerInstantane(ctx.etat, chezLui);
    restaurerEtatWifi(ctx);
  }
  // Still failing on the owner's side: named again, handed over again.
  EXPECT_EQ(operations(second.commande("tirer_mutations_wifi", {{"en_attente", Json::array({"op-2", 7})}})),
            std::vector<std::string>{"op-2"});
  EXPECT_EQ(operations(second.commande("tirer_mutations_wifi", {{"en_attente", Json::array({"op-2"})}})),
            std::vector<std::string>{"op-2"});
  // Stored at last: the drain after confirms it.
  EXPECT_TRUE(second.commande("tirer_mutations_wifi")["mutations"].empty());
  EXPECT_TRUE(second.commande("tirer_mutations_wifi", {{"en_attente", Json::array({"op-2"})}})["mutations"].empty());
}

// Revoking an account ends every session of it at once, the idle ones included, and refuses its
// sign-in, while the owner's snapshots cannot be installed; the ends are on disk, so neither a
// restart nor a later re-enabling brings those sessions back.
TEST_F(CoteProprietaire, RevocationDuCompteSansInstantane) {
  Json instantane = instantaneType(horloge.nowMs());
  std::string bio1, bio2, awa;
  {
    Hote hote(horloge, dossier.chemin);
    hote.pousser(instantane);
    bio1 = hote.connecter("bio", "pin-c2");
    horloge.avancer(200000);
    bio2 = hote.connecter("bio", "pin-c2");
    awa = hote.connecter("awa", "pin-c1", "mdp-c1");
    // The owner's next snapshot is unreadable to the server.
    EXPECT_FALSE(hote.appeler("maj_snapshot_wifi", {{"snapshotJson", R"({"comptes":[{"nom":"\ud800"}]})"}}).ok);
    hote.commande("revoquer_session_wifi", {{"token", ""}, {"compte_id", "c2"}});

    for (const auto& jeton : {bio1, bio2}) {
      auto r = hote.lire(jeton);
      EXPECT_EQ(r.status, 401);
      EXPECT_EQ(corpsDe(r)["erreur"], "Session révoquée par le Propriétaire.");
      EXPECT_EQ(hote.poster("/api/wifi/mutate", upsert("op-x", "x", "x"), jeton).status, 401);
    }
    auto connexion = hote.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}});
    EXPECT_EQ(connexion.status, 403);
    EXPECT_EQ(corpsDe(connexion)["erreur"], "Ce compte collaborateur a été révoqué par le Propriétaire.");
    EXPECT_EQ(hote.lire(awa).status, 200);  // another account is untouched
    auto etat = Json::parse(*talvor::plateforme::readWholeFile(fichier("wifi_state.json")));
    int revoquees = 0;
    for (const auto& s : etat["sessions"])
      if (s["compte_id"] == "c2") revoquees += s["revoquee"] == true;
    EXPECT_EQ(revoquees, 2);
  }

  // After a restart, the owner re-enables the account: its old sessions stay ended, a new sign-in works.
  Hote second(horloge, dossier.chemin);
  {
    std::lock_guard verrou(second.runtime.verrou);
    ContexteEtat ctx = second.runtime.contexte();
    appliquerInstantane(ctx.etat, instantane);
    restaurerEtatWifi(ctx);
  }
  EXPECT_EQ(second.lire(bio2).status, 401);
  EXPECT_EQ(second.lire(awa).status, 200);
  EXPECT_EQ(second.lire(second.connecter("bio", "pin-c2")).status, 200);
}

// Sessions ended by a pushed snapshot (the account revoked there) are written to disk at once.
TEST_F(CoteProprietaire, RevocationParInstantaneEcriteSurDisque) {
  Json instantane = instantaneType(horloge.nowMs());
  std::string jeton;
  {
    Hote hote(horloge, dossier.chemin);
    hote.pousser(instantane);
    jeton = hote.connecter("bio", "pin-c2");
    hote.pousser(avecCompte(instantane, "c2", false));
    EXPECT_EQ(hote.lire(jeton).status, 401);
  }
  Hote second(horloge, dossier.chemin);
  {
    std::lock_guard verrou(second.runtime.verrou);
    ContexteEtat ctx = second.runtime.contexte();
    appliquerInstantane(ctx.etat, instantane);  // re-enabled by the owner meanwhile
    restaurerEtatWifi(ctx);
  }
  EXPECT_EQ(second.lire(jeton).status, 401);
}

// A start whose snapshot the server cannot read fails with the parser's message and serves
// nothing, also when the server was running from an earlier start.
TEST_F(CoteProprietaire, DemarrageAvecInstantaneIllisible) {
  Hote hote(horloge, dossier.chemin);
  const std::string illisible = R"({"comptes":[],"tables":{"membres_groupe":[{"id":"p","nom":"\ud800"}]}})";
  auto echec = hote.appeler("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", illisible}});
  ASSERT_FALSE(echec.ok);
  EXPECT_EQ(echec.error.rfind("Snapshot JSON invalide : ", 0), 0u) << echec.error;
  EXPECT_EQ(hote.commande("etat_serveur_wifi")["actif"], false);

  Json lance =
      hote.commande("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", instantaneType(horloge.nowMs()).dump()}});
  ASSERT_EQ(lance["actif"], true);
  auto encore = hote.appeler("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", illisible}});
  ASSERT_FALSE(encore.ok);
  EXPECT_EQ(encore.error.rfind("Snapshot JSON invalide : ", 0), 0u) << encore.error;
  EXPECT_EQ(hote.commande("etat_serveur_wifi")["actif"], false);
  // The listener is gone: its port is free again.
  hote.runtime.attendreFinEcoute();
  std::string erreur;
  EXPECT_TRUE(
      talvor::plateforme::TcpListener::bindAllInterfaces(static_cast<std::uint16_t>(lance["port"].get<int>()), erreur))
      << erreur;
}
