/*
 * Tests the collaborator mutation relay that a test bench (Banc) serves over HTTP. A login returns
 * a session token, POST /api/wifi/mutate applies upserts and deletes to the shared state, and GET
 * /api/wifi/snapshot reads that state back. Each Relais test starts from a fresh bench with a
 * typed snapshot installed and two sessions open. Most tests send requests and then compare the
 * response with a copy of the state taken through copieEtat. They cover version conflicts, the
 * order in which refusals are checked, op_uuid idempotence and its window, tombstones, queue
 * replay when a snapshot is installed, size bounds, record rules, table budgets and the
 * unchanged-snapshot shortcut.
 */
#include <gtest/gtest.h>

#include "platform/atomic_file.hpp"
#include "sharing/rules/record_rules_check.hpp"
#include "sharing/tests/sharing_test_support.hpp"

using namespace talvor::partage;
using namespace talvor::partage::essai;

namespace {

// Fixture shared by every Relais test. SetUp installs a snapshot stamped with the bench clock and
// then opens two sessions. The account kept in gestionnaire logs in with a password hash. The
// account kept in operateur logs in with an empty password hash.
struct Relais : ::testing::Test {
  void SetUp() override {
    // The snapshot is installed before any login, so both logins run against installed state. Its
    // stamp is the bench clock's current instant, which later tests expect to see as "now" in
    // creation and deletion stamps.
    banc.installer(instantaneType(banc.horloge.nowMs()));
    gestionnaire = connecter("awa", "pin-c1", "mdp-c1");
    operateur = connecter("bio", "pin-c2", "");
  }
  // Uses EXPECT rather than ASSERT, so a failed login does not stop the test. value("token", "")
  // returns an empty token when the key is absent, and an empty token is later answered with 401.
  std::string connecter(const char* identifiant, const char* pin, const char* mdp) {
    auto r = banc.poster("/api/wifi/login",
                         Json{{"identifiant", identifiant}, {"pin_hash_hex", pin}, {"mot_de_passe_hash_hex", mdp}});
    EXPECT_EQ(r.status, 200) << r.body;
    return corpsDe(r).value("token", "");
  }
  // Sends the body with the given session token. Passing an empty token is how the tests exercise
  // the "missing token" refusal.
  HttpResponse muter(const Json& corps, const std::string& jeton) {
    return banc.poster("/api/wifi/mutate", corps, jeton);
  }
  // Builds an upsert into membres_groupe. extra is merged last with update, so it can add
  // base_version or force and can also replace "table" to target another table.
  Json upsert(const char* op, Json record, Json extra = Json::object()) {
    Json c = {{"type", "upsert"}, {"table", "membres_groupe"}, {"op_uuid", op}, {"record", std::move(record)}};
    c.update(extra);
    return c;
  }
  // Drains the queued mutations the same way the server does: it holds the runtime lock and builds
  // a context from the live state, the bench clock and the local data folder. The result carries
  // mutations, sessions and revision. A second drain returns no mutations, so draining consumes
  // the queue.
  Json vidanger() {
    std::lock_guard verrou(banc.runtime.verrou);
    ContexteEtat ctx{banc.runtime.etat, banc.horloge.nowMs(), banc.runtime.options().dossierDonneesLocales};
    return tirerMutations(ctx);
  }
  // Scans a copy of the state and returns the first member whose id matches. It returns a null
  // Json when none matches, so comparisons against a missing member fail instead of crashing.
  Json membre(const std::string& id) {
    auto etat = banc.copieEtat();
    for (const auto& m : etat.tables["membres_groupe"])
      if (m["id"] == id) return m;
    return nullptr;
  }
  // Built with the default constructor, unlike FenetreDesMilleOperations, which builds its own
  // Banc(false) so that no files are written.
  Banc banc;
  std::string gestionnaire, operateur;
};

}  // namespace

// Version rule as traced by the cases. The stored m1 starts at 5. A base below the stored version
// gives 409 unless force is set. Otherwise the new version is max(stored, base) + 1. A negative or
// text base counts as absent. For example: stored 7 with base 9 gives 10, base 10 gives 11, and
// base "1" still passes, giving 13.
TEST_F(Relais, VersionsEtConflits) {
  const std::string maintenant = "2026-05-28T20:26:40.000Z";
  // Cases run in order against the same m1, so each expected version depends on the cases before
  // it. The refused case leaves the stored version at 6.
  struct Cas {
    const char* nom;
    Json extra;  // base_version / force
    int statut;
    int version;
  } cas[] = {
      {"sans base", Json::object(), 200, 6},              // 5 → 6
      {"base en retard", {{"base_version", 3}}, 409, 0},  // 6 > 3
      {"base en retard, forcee", {{"base_version", 3}, {"force", true}}, 200, 7},
      {"base en avance", {{"base_version", 9}}, 200, 10},
      {"base egale", {{"base_version", 10}}, 200, 11},
      {"base negative: absente", {{"base_version", -1}}, 200, 12},
      {"base texte: absente", {{"base_version", "1"}}, 200, 13},
  };
  // Each case gets a distinct op_uuid, so no case is answered as an idempotent replay of an
  // earlier one.
  int n = 0;
  for (const auto& c : cas) {
    std::string op = "op-" + std::to_string(n++);
    auto r = muter(upsert(op.c_str(), {{"id", "m1"}, {"nom", c.nom}, {"cree_le", "x"}}, c.extra), gestionnaire);
    ASSERT_EQ(r.status, c.statut) << c.nom << r.body;
    auto corps = corpsDe(r);
    // A conflict reply carries the stored record, still at version 6, and the current revision, so
    // the client can rebase.
    if (c.statut == 409) {
      EXPECT_EQ(corps["conflict"], true);
      EXPECT_EQ(corps["erreur"], "Conflit de version : cette fiche a été modifiée ailleurs.");
      EXPECT_EQ(corps["current"]["version_enregistrement"], 6);
      EXPECT_EQ(corps["revision"], banc.copieEtat().revision);
      continue;
    }
    EXPECT_EQ(corps["record"]["version_enregistrement"], c.version) << c.nom;
    // The server restamps the record. cree_le comes from the stored element, not from the client's
    // "x". modifie_le, op_uuid and est_formation are set by the server.
    EXPECT_EQ(corps["record"]["cree_le"], "2026-01-01T00:00:00.000Z");  // kept from the stored element
    EXPECT_EQ(corps["record"]["modifie_le"], maintenant);
    EXPECT_EQ(corps["record"]["op_uuid"], op);
    EXPECT_EQ(corps["record"]["est_formation"], false);
    // The stored element is exactly the record returned, so nothing else is added after the reply
    // is built.
    EXPECT_EQ(membre("m1"), corps["record"]);
  }
  // A conflict leaves no trace.
  auto etat = banc.copieEtat();
  // Seven cases with one conflict leave six queued mutations. The refused op-1 is absent from the
  // applied list, so resending it is not treated as a duplicate.
  EXPECT_EQ(etat.mutations.size(), 6u);
  EXPECT_EQ(std::count(etat.applied_op_uuids.begin(), etat.applied_op_uuids.end(), "op-1"), 0);

  // A new record: version 1 and a creation instant of now, whatever it carried.
  auto r =
      muter(upsert("neuf", {{"id", "m2"}, {"cree_le", "1999"}, {"version_enregistrement", 40}, {"est_formation", true}},
                   {{"base_version", 7}}),
            operateur);
  // The record m2 does not exist yet, so its base_version 7 is not compared. It starts at version
  // 1, and its client-sent creation stamp, version and est_formation are all overwritten. The
  // operator session is allowed to upsert.
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(membre("m2")["version_enregistrement"], 1);
  EXPECT_EQ(membre("m2")["cree_le"], maintenant);
  EXPECT_EQ(membre("m2")["est_formation"], false);
  // A stored element without a usable version counts as version 1.
  {
    // Pushed directly under the runtime lock to bypass the endpoint's checks. The text "7" is not
    // a usable version, so m3 counts as version 1: base 0 gives 409, and an upsert without a base
    // yields 2.
    std::lock_guard verrou(banc.runtime.verrou);
    banc.runtime.etat.tables["membres_groupe"].push_back({{"id", "m3"}, {"version_enregistrement", "7"}});
  }
  EXPECT_EQ(muter(upsert("m3a", {{"id", "m3"}}, {{"base_version", 0}}), gestionnaire).status, 409);
  EXPECT_EQ(corpsDe(muter(upsert("m3b", {{"id", "m3"}}), gestionnaire))["record"]["version_enregistrement"], 2);
}

// Checks in which order a mutation is refused. The token is checked first, then the role (an
// account with no role is treated as a reader, and even an empty body gets 403), then delete
// rights, then the type, table and op_uuid, the record, and the id. The type match is
// case-sensitive: "DELETE" is an unknown type and not a delete.
TEST_F(Relais, RefusDansLOrdreDesEtapes) {
  std::string lecteur = connecter("lea", "pin-c3", "");
  std::string sansRole = connecter("sans", "pin-c4", "");
  // The "delete without id" case uses the manager session because an operator would be stopped
  // earlier by the delete-rights check and would never reach the id check.
  struct Cas {
    const char* nom;
    Json corps;
    std::string jeton;
    int statut;
    const char* message;
  } cas[] = {
      {"sans jeton", upsert("a", {{"id", "x"}}), "", 401, "Jeton de session manquant."},
      {"lecteur", upsert("a", {{"id", "x"}}), lecteur, 403, "Rôle Lecteur : accès strictement en lecture seule."},
      {"sans role", upsert("a", {{"id", "x"}}), sansRole, 403, "Rôle Lecteur : accès strictement en lecture seule."},
      {"lecteur, corps vide", Json::object(), lecteur, 403, "Rôle Lecteur : accès strictement en lecture seule."},
      {"operateur supprime",
       {{"type", "delete"}, {"table", "membres_groupe"}, {"op_uuid", "a"}, {"id", "m1"}},
       operateur,
       403,
       "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire."},
      {"operateur DELETE",
       {{"type", "DELETE"}, {"table", "membres_groupe"}, {"op_uuid", "a"}, {"id", "m1"}},
       operateur,
       400,
       "Type de mutation inconnu."},
      {"table vide",
       {{"type", "upsert"}, {"table", ""}, {"op_uuid", "a"}},
       operateur,
       400,
       "Paramètres de mutation incomplets (table/op_uuid)."},
      {"op absent",
       {{"type", "upsert"}, {"table", "membres_groupe"}, {"op_uuid", 5}},
       operateur,
       400,
       "Paramètres de mutation incomplets (table/op_uuid)."},
      {"record absent",
       {{"type", "upsert"}, {"table", "membres_groupe"}, {"op_uuid", "a"}},
       operateur,
       400,
       "Enregistrement manquant."},
      {"record tableau", upsert("a", Json::array()), operateur, 400, "Enregistrement manquant."},
      {"id vide", upsert("a", {{"id", ""}}), operateur, 400, "Identifiant d'enregistrement manquant."},
      {"id nombre", upsert("a", {{"id", 4}}), operateur, 400, "Identifiant d'enregistrement manquant."},
      {"delete sans id",
       {{"type", "delete"}, {"table", "membres_groupe"}, {"op_uuid", "a"}},
       gestionnaire,
       400,
       "Identifiant à supprimer manquant."},
  };
  // State is captured once before all cases. Since every case is refused, revision, queue and
  // applied list must all be unchanged at the end.
  auto avant = banc.copieEtat();
  for (const auto& c : cas) {
    auto r = muter(c.corps, c.jeton);
    EXPECT_EQ(r.status, c.statut) << c.nom;
    // A refusal body holds exactly ok false and the message, with no other keys.
    EXPECT_EQ(corpsDe(r), (Json{{"ok", false}, {"erreur", c.message}})) << c.nom;
  }
  auto apres = banc.copieEtat();
  EXPECT_EQ(apres.revision, avant.revision);
  EXPECT_TRUE(apres.mutations.empty());
  EXPECT_TRUE(apres.applied_op_uuids.empty());
}

// Once op-1 has been applied, a repeat is answered before its content is checked. A different
// record, or even an invalid type, gets the idempotent reply with the current revision.
TEST_F(Relais, IdempotenceAvantLeControleDuType) {
  ASSERT_EQ(muter(upsert("op-1", {{"id", "m9"}}), operateur).status, 200);
  auto avant = banc.copieEtat();
  // The state file is removed, so its absence at the end shows that idempotent replies write
  // nothing.
  std::filesystem::remove(banc.dossierPaquet() / "wifi_state.json");
  for (Json corps :
       {upsert("op-1", {{"id", "autre"}}), Json{{"type", "bidon"}, {"table", "membres_groupe"}, {"op_uuid", "op-1"}}}) {
    auto r = muter(corps, operateur);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(corpsDe(r), (Json{{"ok", true}, {"idempotent", true}, {"revision", avant.revision}}));
  }
  auto apres = banc.copieEtat();
  EXPECT_EQ(apres.revision, avant.revision);
  EXPECT_EQ(apres.mutations.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(banc.dossierPaquet() / "wifi_state.json"));  // nothing written
}

// Deleting from a table absent from the state still records a tombstone and queues the delete, but
// does not create the table.
TEST_F(Relais, SuppressionsPierresTombalesEtNouvellesTables) {
  // Delete of an id nobody holds: tombstone, queue, 200; the missing table is not added.
  auto r =
      muter({{"type", "delete"}, {"table", "enseignements_bibliques"}, {"op_uuid", "d1"}, {"id", "zz"}}, gestionnaire);
  // A reply revision of 2 after one mutation is consistent with the final revision of 5 after four
  // mutations.
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(corpsDe(r), (Json{{"ok", true}, {"revision", 2}}));
  auto etat = banc.copieEtat();
  EXPECT_FALSE(etat.tables.contains("enseignements_bibliques"));
  // deleted_by holds the acting account's name as the server records it, which differs in case
  // from the identifier used at login.
  EXPECT_EQ(etat.tombstones, (Json::array({{{"table", "enseignements_bibliques"},
                                            {"id", "zz"},
                                            {"deleted_at", "2026-05-28T20:26:40.000Z"},
                                            {"deleted_by", "Awa"}}})));
  // An upsert into a module table the snapshot lacks creates it and lifts the tombstone of that record.
  ASSERT_EQ(muter(upsert("u1", {{"id", "zz"}}, {{"table", "enseignements_bibliques"}}), gestionnaire).status, 200);
  // The upsert into the missing table creates it, and it removes the tombstone for the same table
  // and id.
  etat = banc.copieEtat();
  EXPECT_EQ(etat.tables["enseignements_bibliques"].size(), 1u);
  EXPECT_TRUE(etat.tombstones.empty());
  // Deleting twice leaves one tombstone.
  banc.horloge.avancer(1234);
  muter({{"type", "delete"}, {"table", "membres_groupe"}, {"op_uuid", "d2"}, {"id", "m1"}}, gestionnaire);
  muter({{"type", "delete"}, {"table", "membres_groupe"}, {"op_uuid", "d3"}, {"id", "m1"}}, gestionnaire);
  etat = banc.copieEtat();
  EXPECT_TRUE(etat.tables["membres_groupe"].empty());
  ASSERT_EQ(etat.tombstones.size(), 1u);
  EXPECT_EQ(etat.tombstones[0]["deleted_at"], "2026-05-28T20:26:41.234Z");

  auto vidange = vidanger();
  // The drain returns every queued mutation in arrival order, including the delete on the table
  // that was missing and the repeated delete d3. Upserts carry the full stored record, deletes
  // carry only the id, and each entry names its user.
  EXPECT_EQ(
      vidange["mutations"],
      (Json::array(
          {{{"op_uuid", "d1"},
            {"type", "delete"},
            {"table", "enseignements_bibliques"},
            {"id", "zz"},
            {"utilisateur", "Awa"}},
           {{"op_uuid", "u1"},
            {"type", "upsert"},
            {"table", "enseignements_bibliques"},
            {"record", etat.tables["enseignements_bibliques"][0]},
            {"utilisateur", "Awa"}},
           {{"op_uuid", "d2"}, {"type", "delete"}, {"table", "membres_groupe"}, {"id", "m1"}, {"utilisateur", "Awa"}},
           {{"op_uuid", "d3"},
            {"type", "delete"},
            {"table", "membres_groupe"},
            {"id", "m1"},
            {"utilisateur", "Awa"}}})));
  // The two sessions opened in SetUp, and a revision of 5 after four accepted mutations.
  EXPECT_EQ(vidange["sessions"].size(), 2u);
  EXPECT_EQ(vidange["revision"], 5);
  EXPECT_TRUE(vidanger()["mutations"].empty());
}

TEST_F(Relais, FenetreDesMilleOperations) {
  // Counting only: no files for these thousand changes.
  Banc banc(false);
  banc.installer(instantaneType(banc.horloge.nowMs()));
  std::string gestionnaire = corpsDe(banc.poster(
      "/api/wifi/login",
      Json{{"identifiant", "awa"}, {"pin_hash_hex", "pin-c1"}, {"mot_de_passe_hash_hex", "mdp-c1"}}))["token"];
  auto muter = [&](const Json& corps, const std::string& jeton) {
    return banc.poster("/api/wifi/mutate", corps, jeton);
  };
  // Sends 1001 distinct upserts. The applied list keeps the newest 1000, so op-0 is dropped and
  // op-1 becomes the oldest entry.
  for (int i = 0; i < 1001; ++i)
    ASSERT_EQ(muter(upsert(("op-" + std::to_string(i)).c_str(), {{"id", "m1"}}), gestionnaire).status, 200);
  auto etat = banc.copieEtat();
  ASSERT_EQ(etat.applied_op_uuids.size(), 1000u);
  EXPECT_EQ(etat.applied_op_uuids.front(), "op-1");
  // Deletes append without cutting; the next upsert cuts back to 1000.
  muter({{"type", "delete"}, {"table", "membres_groupe"}, {"op_uuid", "d"}, {"id", "q"}}, gestionnaire);
  // A delete adds its uuid without trimming, so the list grows to 1001. The following upsert trims
  // it back to 1000.
  EXPECT_EQ(banc.copieEtat().applied_op_uuids.size(), 1001u);
  // The oldest one fell out of the window: it is applied again.
  EXPECT_FALSE(corpsDe(muter(upsert("op-0", {{"id", "m1"}}), gestionnaire)).contains("idempotent"));
  // op-0 had left the window, so it is applied again instead of being answered as idempotent.
  EXPECT_EQ(banc.copieEtat().applied_op_uuids.size(), 1000u);
}

TEST_F(Relais, InstantaneRejoueLaFileEtReponseSuitLesChangements) {
  // Reads the snapshot with the operator session. The account block must not expose pin_hash_hex.
  auto lire = [&] { return corpsDe(banc.appeler(requete("GET", "/api/wifi/snapshot", {}, operateur))); };
  auto premier = lire();
  EXPECT_EQ(premier["compte"]["identifiant"], "Bio");
  EXPECT_FALSE(premier["compte"].contains("pin_hash_hex"));
  EXPECT_EQ(premier["tables"]["membres_groupe"][0]["nom"], "Kouassi");
  EXPECT_EQ(premier["structure"]["nomOrganisme"], "Église de la Grâce");

  ASSERT_EQ(muter(upsert("u1", {{"id", "m1"}, {"nom", "Yao"}}), gestionnaire).status, 200);
  ASSERT_EQ(muter(upsert("u2", {{"id", "n1"}}, {{"table", "sujets_intercession"}}), gestionnaire).status, 200);
  ASSERT_EQ(
      muter({{"type", "delete"}, {"table", "caisse_velisa"}, {"op_uuid", "d1"}, {"id", "o1"}}, gestionnaire).status,
      200);
  auto deuxieme = lire();
  // Each of the three accepted mutations raises the revision by one.
  EXPECT_EQ(deuxieme["revision"], premier["revision"].get<int>() + 3);
  EXPECT_EQ(deuxieme["tables"]["membres_groupe"][0]["nom"], "Yao");

  // The owner pushes data built before the drain: the queue is replayed on top.
  Json snapshot = instantaneType(banc.horloge.nowMs());
  // A snapshot built before the changes, now holding o1 and o2. After installation the queue is
  // replayed on top of it: the rename, the new table and the delete of o1 are applied again, which
  // leaves only o2.
  snapshot["tables"]["caisse_velisa"] = Json::array({{{"id", "o1"}}, {{"id", "o2"}}});
  banc.installer(snapshot);
  auto troisieme = lire();
  EXPECT_EQ(troisieme["tables"]["membres_groupe"][0]["nom"], "Yao");
  EXPECT_EQ(troisieme["tables"]["sujets_intercession"].size(), 1u);
  EXPECT_EQ(troisieme["tables"]["caisse_velisa"], (Json::array({{{"id", "o2"}}})));
  // Installing a snapshot counts as one more revision.
  EXPECT_EQ(troisieme["revision"], deuxieme["revision"].get<int>() + 1);

  // Keys of the wrong type leave their part unchanged; the revision still grows.
  banc.installer(Json{{"tables", Json::array()}, {"structure", "x"}, {"comptes", {}}, {"app_nom", 3}});
  // tables as an array, structure as text, and comptes as null are ignored, so those parts keep
  // their previous values. The install still raises the revision.
  auto quatrieme = lire();
  EXPECT_EQ(quatrieme["tables"], troisieme["tables"]);
  EXPECT_EQ(quatrieme["structure"], troisieme["structure"]);
  EXPECT_EQ(quatrieme["revision"], troisieme["revision"].get<int>() + 1);
}

TEST_F(Relais, RecherchesParIdentifiantSuiventLesTablesEtLesInstallations) {
  Json snapshot = instantaneType(banc.horloge.nowMs());
  // Holds two elements with the same id "d", one without any id, and "x" at version 4.
  snapshot["tables"]["membres_groupe"] = Json::array({{{"id", "d"}, {"nom", "premier"}, {"version_enregistrement", 2}},
                                                      {{"id", "d"}, {"nom", "second"}},
                                                      {{"nom", "sans identifiant"}},
                                                      {{"id", "x"}, {"version_enregistrement", 4}}});
  banc.installer(snapshot);
  auto noms = [&] {
    auto etat = banc.copieEtat();
    std::vector<std::string> n;
    for (const auto& m : etat.tables["membres_groupe"]) n.push_back(m.value("nom", m.value("id", "")));
    return n;
  };
  // The first of two equal ids is the one changed; a delete removes both.
  auto r = muter(upsert("u1", {{"id", "d"}, {"nom", "change"}}), gestionnaire);
  // The upsert changes only the first "d", raising its version from 2 to 3. The delete then
  // removes every element with id "d", but keeps the element without an id.
  EXPECT_EQ(corpsDe(r)["record"]["version_enregistrement"], 3);
  EXPECT_EQ(noms(), (std::vector<std::string>{"change", "second", "sans identifiant", "x"}));
  ASSERT_EQ(
      muter({{"type", "delete"}, {"table", "membres_groupe"}, {"op_uuid", "d1"}, {"id", "d"}}, gestionnaire).status,
      200);
  EXPECT_EQ(noms(), (std::vector<std::string>{"sans identifiant", "x"}));
  // Positions moved: "x" is still found (its version decides the conflict), "d" is new again.
  EXPECT_EQ(muter(upsert("u2", {{"id", "x"}}, {{"base_version", 3}}), gestionnaire).status, 409);
  // Positions changed after the delete. "x" is still found, and its version 4 refuses base 3. "d"
  // is new again, so it restarts at version 1.
  EXPECT_EQ(corpsDe(muter(upsert("u3", {{"id", "d"}}), gestionnaire))["record"]["version_enregistrement"], 1);

  // A new snapshot: other positions, a marker for "x"; the queue is replayed over it.
  snapshot["tables"]["membres_groupe"] = Json::array({{{"id", "y"}}, {{"id", "x"}, {"version_enregistrement", 7}}});
  // Installing this snapshot replays u1, d1 and u3 in order over y and x, which ends with y, x, d.
  // The refused u2 was never queued, so it is not replayed.
  snapshot["tombstones"] =
      Json::array({{{"table", "membres_groupe"}, {"id", "x"}, {"deleted_at", "t"}, {"deleted_by", "o"}},
                   {{"table", "caisse_velisa"}, {"id", "x"}, {"deleted_at", "t"}, {"deleted_by", "o"}}});
  banc.installer(snapshot);
  EXPECT_EQ(noms(), (std::vector<std::string>{"y", "x", "d"}));  // u1, d1, u3 replayed in order
  // "x" is now at version 7, so base 6 conflicts. The forced upsert gives max(7, 6) + 1 = 8 and
  // lifts only the membres_groupe/x tombstone. The caisse_velisa/x tombstone stays.
  EXPECT_EQ(muter(upsert("u4", {{"id", "x"}}, {{"base_version", 6}}), gestionnaire).status, 409);
  EXPECT_EQ(corpsDe(muter(upsert("u5", {{"id", "x"}}, {{"base_version", 6}, {"force", true}}),
                          gestionnaire))["record"]["version_enregistrement"],
            8);
  auto etat = banc.copieEtat();
  ASSERT_EQ(etat.tombstones.size(), 1u);  // only the marker of this table and id is lifted
  EXPECT_EQ(etat.tombstones[0]["table"], "caisse_velisa");
  // A second delete and upsert of the same record keep exactly one marker, then none.
  muter({{"type", "delete"}, {"table", "membres_groupe"}, {"op_uuid", "d2"}, {"id", "y"}}, gestionnaire);
  muter({{"type", "delete"}, {"table", "membres_groupe"}, {"op_uuid", "d3"}, {"id", "y"}}, gestionnaire);
  // The two deletes of y leave one tombstone for y, plus the caisse_velisa one. u6 then lifts the
  // y tombstone.
  EXPECT_EQ(banc.copieEtat().tombstones.size(), 2u);
  muter(upsert("u6", {{"id", "y"}}), gestionnaire);
  EXPECT_EQ(banc.copieEtat().tombstones.size(), 1u);
}

TEST_F(Relais, IdentifiantsEtVersionsHorsDesBornesRefuses) {
  const std::string long201(201, 'x');
  const std::string long200(200, 'y');
  const std::string emoji101 = [] {
    std::string s;
    // Each pass appends a four-byte UTF-8 sequence. The id is 404 bytes long, and it also exceeds
    // 200 when counted as the page counts it.
    for (int i = 0; i < 101; ++i) s += "\xF0\x9F\x99\x8F";  // 202 units on the page
    return s;
  }();
  const std::string incomplet = "Paramètres de mutation incomplets (table/op_uuid).";
  const std::string tropLong = "Identifiant d'enregistrement trop long (200 caractères au plus).";
  const std::string tropGrande = "Numéro de version trop grand : modification refusée.";
  // Cases depend on their order. Setting the base just below the ceiling raises m1 to the ceiling,
  // and then v4, which has no base, would push it past the ceiling and is refused.
  struct Cas {
    const char* nom;
    Json corps;
    int statut;
    std::string erreur;
  } cas[] = {
      {"op_uuid trop long", upsert(long201.c_str(), {{"id", "n1"}}), 400, incomplet},
      {"table trop longue", Json{{"type", "upsert"}, {"table", long201}, {"op_uuid", "t1"}, {"record", {{"id", "n1"}}}},
       400, incomplet},
      {"id trop long", upsert("i1", {{"id", long201}}), 400, tropLong},
      {"id en emojis trop long", upsert("i2", {{"id", emoji101}}), 400, tropLong},
      {"suppression id trop long",
       Json{{"type", "delete"}, {"table", "membres_groupe"}, {"op_uuid", "d1"}, {"id", long201}}, 400, tropLong},
      {"base au plafond", upsert("v1", {{"id", "m1"}}, {{"base_version", 9007199254740991ull}}), 400, tropGrande},
      {"base 2^64-1", upsert("v2", {{"id", "m1"}}, {{"base_version", 18446744073709551615ull}}), 400, tropGrande},
      {"id de 200", upsert(long200.c_str(), {{"id", long200}}), 200, ""},
      {"base juste sous le plafond", upsert("v3", {{"id", "m1"}}, {{"base_version", 9007199254740990ull}}), 200, ""},
      {"version stockee au plafond", upsert("v4", {{"id", "m1"}}), 400, tropGrande},
  };
  for (const auto& c : cas) {
    // Taken again for each case, because accepted cases change the state that later refusals are
    // compared against.
    const auto avant = banc.copieEtat();
    auto r = muter(c.corps, gestionnaire);
    EXPECT_EQ(r.status, c.statut) << c.nom << " " << r.body;
    if (c.statut != 200) {
      EXPECT_EQ(corpsDe(r)["erreur"], c.erreur) << c.nom;
      EXPECT_EQ(banc.copieEtat().revision, avant.revision) << c.nom;
      EXPECT_EQ(banc.copieEtat().mutations.size(), avant.mutations.size()) << c.nom;
    }
  }
  // m1 ends exactly at the ceiling: the accepted base plus one, with no later write past it.
  EXPECT_EQ(membre("m1")["version_enregistrement"], 9007199254740991ull);
}

// A change is accepted only when the owner's store will keep it: the store's rules (the page's
// rule list, generated into record_rules.hpp) are checked before the collaborator hears "saved".
TEST_F(Relais, FichesQueLeMagasinRefuseraitRefuseesAvantDEtreAcceptees) {
  using namespace regles;
  // Returns n keys in total, id included, each extra field holding a one-character value.
  auto champs = [](std::size_t n) {  // `id` and n - 1 more fields
    Json f = {{"id", "large"}};
    for (std::size_t i = 1; i < n; ++i) f[std::string("c").append(std::to_string(i))] = "v";
    return f;
  };
  auto emojis = [](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += "\xF0\x9F\x99\x8F";  // two units each on the page
    return s;
  };
  // Set by the server (version, op_uuid, cree_le, modifie_le, est_formation), then by the store (est_exemple).
  constexpr std::size_t kEnveloppe = 6;
  // kEnveloppe counts the six fields added after the client sends the record. So with the
  // 200-field limit named in the message, a client may send 194 fields, and 195 are refused.
  const std::string trop = "dépasse " + std::to_string(kLongueurMaxTexte) + " caractères.";
  struct Cas {
    const char* nom;
    Json corps;
    std::string jeton;
    int statut;
    std::string erreur;
  } cas[] = {
      {"note d'un caractere de trop",
       upsert("n1", {{"id", "n"}, {"observations", std::string(kLongueurMaxTexte + 1, 'a')}}), gestionnaire, 400,
       "Fiche refusée : le champ « observations » " + trop},
      {"note en emojis d'une unite de trop",
       upsert("n2", {{"id", "n"}, {"observations", emojis(kLongueurMaxTexte / 2) + "a"}}), gestionnaire, 400,
       "Fiche refusée : le champ « observations » " + trop},
      {"201 champs", upsert("c1", champs(201)), gestionnaire, 400, "Fiche refusée : trop de champs (200 au plus)."},
      {"200 champs une fois l'enveloppe posee", upsert("c2", champs(kNombreMaxChamps - kEnveloppe + 1)), gestionnaire,
       400, "Fiche refusée : trop de champs (200 au plus)."},
      {"nom de champ de 101 caracteres", upsert("k1", {{"id", "k"}, {std::string(101, 'k'), "v"}}), gestionnaire, 400,
       "Fiche refusée : nom de champ invalide (100 caractères au plus)."},
      {"nom de champ __proto__", upsert("k2", {{"id", "k"}, {"__proto__", "v"}}), gestionnaire, 400,
       "Fiche refusée : nom de champ invalide (100 caractères au plus)."},
      {"valeur objet", upsert("o1", {{"id", "o"}, {"nom", {{"html", "<b>"}}}}), gestionnaire, 400,
       "Fiche refusée : le champ « nom » n'a pas un type accepté."},
      {"valeur tableau", upsert("o2", {{"id", "o"}, {"nom", Json::array({1})}}), gestionnaire, 400,
       "Fiche refusée : le champ « nom » n'a pas un type accepté."},
      {"fiche au-dela de son budget",
       upsert("b1", {{"id", "b"},
                     {"observations", std::string(kLongueurMaxTexte, 'a')},
                     {"nom", std::string(kTailleMaxFiche - kLongueurMaxTexte, 'n')}}),
       gestionnaire, 400, "Fiche refusée : elle dépasse " + std::to_string(kTailleMaxFiche) + " caractères au total."},
      {"table des comptes", upsert("t1", {{"id", "c1"}, {"role", "proprietaire"}}, {{"table", "comptes"}}), operateur,
       403, "Modification refusée : la table « comptes » n'est pas modifiable depuis un appareil collaborateur."},
      {"suppression dans le journal",
       {{"type", "delete"}, {"table", "journal"}, {"op_uuid", "t2"}, {"id", "j1"}},
       gestionnaire,
       403,
       "Modification refusée : la table « journal » n'est pas modifiable depuis un appareil collaborateur."},
      {"note a la limite", upsert("a1", {{"id", "a"}, {"observations", std::string(kLongueurMaxTexte, 'a')}}),
       operateur, 200, ""},
      {"200 champs enveloppe comprise", upsert("a2", champs(kNombreMaxChamps - kEnveloppe)), operateur, 200, ""},
      {"nom de champ de 100 caracteres", upsert("a3", {{"id", "k"}, {std::string(100, 'k'), "v"}}), operateur, 200, ""},
      {"valeurs simples", upsert("a4", {{"id", "p"}, {"n", 1.5}, {"b", true}, {"z", nullptr}}), operateur, 200, ""},
  };
  // Each refusal must leave revision, queue, tables and applied list untouched, so a record the
  // store would reject is never acknowledged. The table cases show that comptes and journal are
  // refused with 403 whatever the session's role.
  for (const auto& c : cas) {
    const auto avant = banc.copieEtat();
    auto r = muter(c.corps, c.jeton);
    EXPECT_EQ(r.status, c.statut) << c.nom << " " << r.body.substr(0, 200);
    if (c.statut == 200) continue;
    EXPECT_EQ(corpsDe(r), (Json{{"ok", false}, {"erreur", c.erreur}})) << c.nom;
    const auto apres = banc.copieEtat();
    EXPECT_EQ(apres.revision, avant.revision) << c.nom;
    EXPECT_EQ(apres.mutations.size(), avant.mutations.size()) << c.nom;
    EXPECT_EQ(apres.tables, avant.tables) << c.nom;
    EXPECT_EQ(apres.applied_op_uuids, avant.applied_op_uuids) << c.nom;
  }
}

// One operator cannot make every phone's snapshot grow without end: a table stops growing at its budget,
// while changes that do not make it grow still pass.
TEST_F(Relais, TableArreteeASonBudget) {
  using namespace regles;
  // Puts up to kLongueurMaxTexte characters in observations and the rest of taille in nom, so a
  // record of any size stays within the per-field text limit.
  auto fiche = [&](const std::string& id, std::size_t taille) {
    const std::size_t note = std::min(taille, kLongueurMaxTexte);
    return Json{{"id", id}, {"observations", std::string(note, 'a')}, {"nom", std::string(taille - note, 'n')}};
  };
  // Remaining budget of the table, measured with tailleTable on a fresh copy of the state.
  auto libre = [&] { return kTailleMaxTable - tailleTable(banc.copieEtat().tables["membres_groupe"]); };
  const std::string pleine = "Fiche refusée : la table « membres_groupe » a atteint sa taille maximale.";
  std::size_t acceptees = 0;
  HttpResponse r;
  // The bound allows one more full-text record than kTailleMaxTable / kLongueurMaxTexte. That is
  // enough to exceed the budget, so the loop breaks on the first refusal.
  for (std::size_t i = 0; i * kLongueurMaxTexte <= kTailleMaxTable + kLongueurMaxTexte; ++i) {
    const std::string id = std::string("g").append(std::to_string(i));
    r = muter(upsert(id.c_str(), fiche(id, kLongueurMaxTexte)), operateur);
    if (r.status != 200) break;
    ++acceptees;
  }
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(corpsDe(r)["erreur"], pleine);
  // At least as many records fit as the table budget divided by the largest record size.
  EXPECT_GE(acceptees, kTailleMaxTable / kTailleMaxFiche);
  // Filled to a few characters of the budget by one more record, the envelope taking the rest.
  ASSERT_GT(libre(), 200u);
  // Adds content 200 characters short of the free space. Server and id fields take part of that
  // margin, so less than 200 remain.
  ASSERT_EQ(muter(upsert("f", fiche("f", libre() - 200)), operateur).status, 200);
  ASSERT_LT(libre(), 200u);
  // Full: an edit that keeps or shrinks a record passes, one that grows it past the budget does not.
  EXPECT_EQ(muter(upsert("e1", fiche("g0", kLongueurMaxTexte - 10)), operateur).status, 200);
  // Rewriting g1 at its existing size passes even though the table is full, because only growth is
  // measured against the budget. Shrinking g0 by 10 characters freed room for the next step.
  EXPECT_EQ(muter(upsert("e2", fiche("g1", kLongueurMaxTexte)), operateur).status, 200);
  const std::size_t reste = libre();
  // Growing g0 by one character more than the free space is refused. Growing it by exactly the
  // free space passes and leaves 0, so a table may sit exactly at its budget.
  r = muter(upsert("e3", fiche("g0", kLongueurMaxTexte - 10 + reste + 1)), operateur);
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(corpsDe(r)["erreur"], pleine);
  EXPECT_EQ(muter(upsert("e4", fiche("g0", kLongueurMaxTexte - 10 + reste)), operateur).status, 200);
  EXPECT_EQ(libre(), 0u);
  // Other tables keep their own budget.
  EXPECT_EQ(muter(upsert("e5", fiche("x1", kLongueurMaxTexte), {{"table", "caisse_velisa"}}), operateur).status, 200);
}

// A phone that already holds the current revision reads a few bytes; without `depuis`, or with an
// older revision, it reads the whole snapshot as before.
TEST_F(Relais, InstantaneInchangeDepuisLaRevisionDuTelephone) {
  auto lire = [&](const std::string& query, const std::string& jeton) {
    return banc.appeler(requete("GET", "/api/wifi/snapshot", {}, jeton, query));
  };
  // A full read with no query fixes the current revision.
  const Json complet = corpsDe(lire("", operateur));
  const auto revision = complet["revision"].get<std::uint64_t>();
  const std::string courante = "depuis=" + std::to_string(revision);
  auto r = lire(courante, operateur);
  EXPECT_EQ(r.status, 200);
  // Compares the raw body, so key order and formatting are part of the contract for the short
  // reply.
  EXPECT_EQ(r.body, R"({"inchange":true,"ok":true,"revision":)" + std::to_string(revision) + "}");
  // Other query parameters are ignored when depuis matches.
  EXPECT_EQ(corpsDe(lire("a=1&" + courante, operateur)),
            (Json{{"ok", true}, {"revision", revision}, {"inchange", true}}));
  // Each of these falls back to the full snapshot: no depuis, an older revision, non-numeric text,
  // an empty value, and the current revision written with a leading zero.
  for (const std::string& autre : {std::string(), "depuis=" + std::to_string(revision - 1), std::string("depuis=abc"),
                                   std::string("depuis="), std::string("depuis=0") + std::to_string(revision)})
    EXPECT_EQ(corpsDe(lire(autre, operateur)), complet) << autre;
  // The shortcut still requires a session token.
  EXPECT_EQ(lire(courante, "").status, 401);
  ASSERT_EQ(muter(upsert("u1", {{"id", "m1"}, {"nom", "Yao"}}), gestionnaire).status, 200);
  // After one accepted change the phone's revision is stale, so it gets the full snapshot at
  // revision + 1.
  auto apres = corpsDe(lire(courante, operateur));
  EXPECT_FALSE(apres.contains("inchange"));
  EXPECT_EQ(apres["revision"], revision + 1);
  EXPECT_EQ(apres["tables"]["membres_groupe"][0]["nom"], "Yao");
}

// The rules the server applies are the page's rule list as it stands (not a stale copy).
TEST(ReglesFiche, SontCellesDeLaListeDeLaPage) {
  // The path comes from the TALVOR_REGLES_FICHE build definition. readWholeFile's result is tested
  // for presence before it is dereferenced and parsed.
  auto texte = talvor::plateforme::readWholeFile(TALVOR_REGLES_FICHE);
  ASSERT_TRUE(texte) << TALVOR_REGLES_FICHE;
  const Json liste = Json::parse(*texte);
  using namespace regles;
  EXPECT_EQ(liste["longueur_max_identifiant"], regles::kLongueurMaxIdentifiant);
  EXPECT_EQ(liste["longueur_max_nom_champ"], kLongueurMaxNomChamp);
  EXPECT_EQ(liste["longueur_max_texte"], kLongueurMaxTexte);
  EXPECT_EQ(liste["nombre_max_champs"], kNombreMaxChamps);
  EXPECT_EQ(liste["taille_max_fiche"], kTailleMaxFiche);
  EXPECT_EQ(liste["taille_non_texte"], kTailleNonTexte);
  EXPECT_EQ(liste["taille_max_table"], kTailleMaxTable);
  // The collaborator tables are compared as an ordered array, so the order of kTablesCollaborateur
  // must match the list.
  EXPECT_EQ(liste["tables_collaborateur"],
            Json(std::vector<std::string>(kTablesCollaborateur.begin(), kTablesCollaborateur.end())));
}
