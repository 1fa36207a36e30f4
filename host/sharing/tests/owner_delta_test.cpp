// The owner's page pushing only what changed since its last push: the server ends exactly where a
// whole install of the same data would have left it, asks for the whole snapshot when it does not
// hold the data the delta was made against, and refuses a bad delta without changing anything.
#include <gtest/gtest.h>

#include "sharing/state/state_file.hpp"
#include "sharing/tests/hote_essai.hpp"
#include "sharing/tests/sharing_test_support.hpp"

using namespace talvor::partage;
using namespace talvor::partage::essai;

namespace {

struct Hote : HoteEssai {
  using HoteEssai::HoteEssai;
  std::uint64_t pousser(const Json& instantane, Json enAttente = nullptr) {
    Json args = {{"snapshotJson", instantane.dump()}};
    if (!enAttente.is_null()) args["en_attente"] = std::move(enAttente);
    return commande("maj_snapshot_wifi", std::move(args))["revision"].get<std::uint64_t>();
  }
  std::string connecter(const Json& corps) {
    auto r = poster("/api/wifi/login", corps);
    EXPECT_EQ(r.status, 200) << r.body;
    return corpsDe(r).value("token", "");
  }
  EtatPartage copieEtat() {
    std::lock_guard verrou(runtime.verrou);
    return runtime.etat;
  }
};

Json fiche(const std::string& id, const std::string& nom, int version = 1) {
  return {{"id", id}, {"nom", nom}, {"version_enregistrement", version}, {"modifie_le", "2026-05-28T20:00:00.000Z"}};
}

Json marque(const std::string& table, const std::string& id) {
  return {{"table", table}, {"id", id}, {"deleted_at", "2026-05-28T20:30:00.000Z"}, {"deleted_by", "Pasteur"}};
}

Json upsert(const std::string& op, const std::string& table, Json record) {
  return {{"type", "upsert"}, {"table", table}, {"op_uuid", op}, {"record", std::move(record)}};
}

Json suppression(const std::string& op, const std::string& table, const std::string& id) {
  return {{"type", "delete"}, {"table", table}, {"op_uuid", op}, {"id", id}};
}

// The owner's data: module tables, a table outside the modules with nested values, one marker.
Json donneesProprietaire(std::int64_t maintenant) {
  Json d = instantaneType(maintenant);
  d["tables"]["membres_groupe"] = Json::array({fiche("m1", "Kouassi", 5), fiche("m2", "Adjoua")});
  d["tables"]["caisse_velisa"] = Json::array({fiche("o1", "Quête"), fiche("o2", "Dîme")});
  d["tables"]["sujets_intercession"] = Json::array();
  d["tables"]["journal"] = Json::array({{{"id", "j1"}, {"details", {{"a", Json::array({1, 2})}}}}});
  d["tombstones"] = Json::array({marque("membres_groupe", "x0")});
  return d;
}

std::vector<Json> valeurs(const std::vector<MutationEnFile>& file) {
  std::vector<Json> v;
  for (const auto& m : file) v.push_back(m.valeur);
  return v;
}

void comparer(const EtatPartage& a, const EtatPartage& b, const char* quand) {
  EXPECT_EQ(a.revision, b.revision) << quand;
  EXPECT_EQ(a.tables, b.tables) << quand;
  EXPECT_EQ(a.tombstones, b.tombstones) << quand;
  EXPECT_EQ(a.comptes, b.comptes) << quand;
  EXPECT_EQ(a.invitations, b.invitations) << quand;
  EXPECT_EQ(a.structure, b.structure) << quand;
  EXPECT_EQ(a.sessions, b.sessions) << quand;
  EXPECT_EQ(valeurs(a.mutations), valeurs(b.mutations)) << quand;
  EXPECT_EQ(valeurs(a.mutationsRemises), valeurs(b.mutationsRemises)) << quand;
  EXPECT_EQ(a.applied_op_uuids, b.applied_op_uuids) << quand;
  EXPECT_EQ(a.comptes_maj_en_attente, b.comptes_maj_en_attente) << quand;
  EXPECT_EQ(a.invitations_maj_en_attente, b.invitations_maj_en_attente) << quand;
  EXPECT_EQ(a.changementsComptes.size(), b.changementsComptes.size()) << quand;
}

struct Deltas : ::testing::Test {
  HorlogeReglable horloge;
  DossierTemporaire dossier, autreDossier;
};

}  // namespace

// Collaborators changed things since the owner's push: some the owner stored, one it refused, one
// it could not store yet, one still queued, a first access; the owner changed its own records, a
// table outside the modules, its markers, accounts and structure. One host takes the delta,
// another (the same state before) the whole new snapshot: they end the same, and go on the same.
TEST_F(Deltas, DeltaLaisseLEtatDUneInstallationEntiere) {
  Hote delta(horloge, dossier.chemin);
  const Json d = donneesProprietaire(horloge.nowMs());
  const std::uint64_t base = delta.pousser(d);
  const std::string awa =
      delta.connecter({{"identifiant", "awa"}, {"pin_hash_hex", "pin-c1"}, {"mot_de_passe_hash_hex", "mdp-c1"}});
  const std::string bio = delta.connecter({{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}});
  for (const Json& m :
       {upsert("op-r1", "membres_groupe", fiche("r1", "Nouveau")),
        upsert("op-r2", "sujets_intercession", fiche("r2", "Refusé")), suppression("op-d1", "caisse_velisa", "o1"),
        upsert("op-r4", "caisse_velisa", fiche("r4", "Tenu"))})
    ASSERT_EQ(delta.poster("/api/wifi/mutate", m, awa).status, 200);
  const Json tirage = delta.commande("tirer_mutations_wifi");
  ASSERT_EQ(tirage["mutations"].size(), 4u);
  ASSERT_EQ(delta.poster("/api/wifi/mutate", upsert("op-r3", "membres_groupe", fiche("r3", "En file")), awa).status,
            200);
  delta.connecter({{"identifiant", "neuf"},
                   {"pin_hash_hex", "pin-c5"},
                   {"nouveau_sel_hex", "sel2"},
                   {"nouveau_pin_hash_hex", "pin2"},
                   {"nouveau_mdp_hash_hex", "mdp2"}});
  ASSERT_EQ(delta.lire(bio).status, 200);  // the whole snapshot's text is now cached

  // What the owner holds now: r1 stored (its store marks it), o1 deleted with its marker, r2
  // refused, r4 not stored yet; its own edit of m1, a new n9, j1 replaced by j2, Bio revoked.
  Json r1 = tirage["mutations"][0]["record"];
  r1["est_exemple"] = false;
  const Json m1 = fiche("m1", "Yao", 6), n9 = fiche("n9", "Offrande"),
             j2 = {{"id", "j2"}, {"details", {{"b", {{"c", Json::array({true})}}}}}};
  Json chezLui = d;
  chezLui["tables"]["membres_groupe"] = Json::array({m1, fiche("m2", "Adjoua"), r1});
  chezLui["tables"]["caisse_velisa"] = Json::array({fiche("o2", "Dîme"), n9});
  chezLui["tables"]["journal"] = Json::array({j2});
  chezLui["tombstones"].push_back(marque("caisse_velisa", "o1"));
  chezLui["tombstones"].push_back(marque("journal", "j1"));
  chezLui["comptes"][1]["actif"] = false;
  chezLui["structure"] = {{"nomOrganisme", "Église de la Paix"}};
  const Json arguments = {{"base", base},
                          {"tables",
                           {{"membres_groupe", {{"upserts", Json::array({m1, r1})}}},
                            {"caisse_velisa", {{"upserts", Json::array({n9})}, {"suppressions", Json::array({"o1"})}}},
                            {"journal", {{"upserts", Json::array({j2})}, {"suppressions", Json::array({"j1"})}}}}},
                          {"tombstones", Json::array({marque("caisse_velisa", "o1"), marque("journal", "j1")})},
                          {"comptes", chezLui["comptes"]},
                          {"structure", chezLui["structure"]},
                          {"en_attente", Json::array({"op-r4"})}};

  Hote entier(horloge, autreDossier.chemin);
  entier.runtime.etat = delta.copieEtat();
  const std::uint64_t revisionEntiere = entier.pousser(chezLui, Json::array({"op-r4"}));
  EXPECT_EQ(delta.commande("appliquer_delta_wifi", arguments), (Json{{"ok", true}, {"revision", revisionEntiere}}));
  comparer(delta.copieEtat(), entier.copieEtat(), "après le delta");
  EXPECT_EQ(delta.lire(bio).status, 401);  // revoked by the owner's accounts
  EXPECT_EQ(delta.lire(awa).body, entier.lire(awa).body);
  EXPECT_EQ(corpsDe(delta.lire(awa))["structure"]["nomOrganisme"], "Église de la Paix");

  // Lookups by id still find the right records on both sides.
  for (const Json& m :
       {upsert("op-s1", "membres_groupe", fiche("m1", "Conflit", 5)),
        upsert("op-s2", "membres_groupe", fiche("r3", "Encore")),
        upsert("op-s3", "caisse_velisa", fiche("n9", "Modifiée", 1)), suppression("op-s4", "caisse_velisa", "r4")}) {
    auto a = delta.poster("/api/wifi/mutate", m, awa), b = entier.poster("/api/wifi/mutate", m, awa);
    EXPECT_EQ(a.status, b.status) << m;
    EXPECT_EQ(a.body, b.body) << m;
  }
  comparer(delta.copieEtat(), entier.copieEtat(), "après d'autres changements");

  // The next delta starts from what this one left.
  const std::uint64_t apres = delta.copieEtat().revision;
  EXPECT_EQ(delta.commande("appliquer_delta_wifi",
                           {{"base", revisionEntiere},
                            {"tables", {{"caisse_velisa", {{"upserts", Json::array({fiche("n10", "Suite")})}}}}}}),
            (Json{{"ok", true}, {"revision", apres + 1}}));
}

// Without the data the delta was made against the server changes nothing and asks for the whole
// snapshot: before any push, a base that is not the last push's, after another whole push, after a
// restart, after a push that lacked a part.
TEST_F(Deltas, BaseInconnueDemandeLInstantaneEntier) {
  const Json d = donneesProprietaire(horloge.nowMs());
  const Json entierRequis = {{"ok", false}, {"entier_requis", true}};
  auto petit = [](std::uint64_t base) {
    return Json{{"base", base}, {"tables", {{"membres_groupe", {{"upserts", Json::array({fiche("z", "Z")})}}}}}};
  };
  std::uint64_t base = 0;
  {
    Hote hote(horloge, dossier.chemin);
    EXPECT_EQ(hote.commande("appliquer_delta_wifi", petit(0)), entierRequis) << "avant toute poussée";
    base = hote.pousser(d);
    const std::string awa =
        hote.connecter({{"identifiant", "awa"}, {"pin_hash_hex", "pin-c1"}, {"mot_de_passe_hash_hex", "mdp-c1"}});
    ASSERT_EQ(hote.poster("/api/wifi/mutate", upsert("op-1", "membres_groupe", fiche("r1", "R")), awa).status, 200);
    const EtatPartage avant = hote.copieEtat();
    for (std::uint64_t faux : {base - 1, base + 1, avant.revision})
      EXPECT_EQ(hote.commande("appliquer_delta_wifi", petit(faux)), entierRequis) << faux;
    const EtatPartage apres = hote.copieEtat();
    EXPECT_EQ(apres.revision, avant.revision);
    EXPECT_EQ(apres.tables, avant.tables);
    EXPECT_EQ(apres.journal.entrees(), avant.journal.entrees());
    // A collaborator's change since the push does not move the owner's base.
    const Json accepte = hote.commande("appliquer_delta_wifi", petit(base));
    ASSERT_EQ(accepte["ok"], true);
    base = hote.pousser(d);
    EXPECT_EQ(hote.commande("appliquer_delta_wifi", petit(accepte["revision"].get<std::uint64_t>())), entierRequis)
        << "après une autre poussée";
  }
  Hote relance(horloge, dossier.chemin);
  {
    std::lock_guard verrou(relance.runtime.verrou);
    ContexteEtat ctx = relance.runtime.contexte();
    appliquerInstantane(ctx.etat, d);
    restaurerEtatWifi(ctx);
  }
  EXPECT_EQ(relance.commande("appliquer_delta_wifi", petit(base)), entierRequis) << "après un redémarrage";
  Json incomplet = d;
  incomplet.erase("invitations");
  const std::uint64_t sansListe = relance.pousser(incomplet);
  EXPECT_EQ(relance.commande("appliquer_delta_wifi", petit(sansListe)), entierRequis) << "poussée incomplète";
}

// A delta that goes wrong part of the way through is refused with the reason, and nothing of its
// earlier parts is kept.
TEST_F(Deltas, DeltaFautifRefuseSansRienChanger) {
  Hote hote(horloge, dossier.chemin);
  Json d = donneesProprietaire(horloge.nowMs());
  d["tables"]["ancienne"] = {{"pas", "une liste"}};
  const std::uint64_t base = hote.pousser(d);
  const Json bonne = {{"upserts", Json::array({fiche("m1", "Change", 7)})}, {"suppressions", Json::array({"m2"})}};
  auto avec = [&](const char* cle, Json valeur) {
    Json a = {{"base", base}, {"tables", {{"membres_groupe", bonne}}}, {"tombstones", Json::array({marque("t", "i")})}};
    a[cle] = std::move(valeur);
    return a;
  };
  auto tables = [&](Json autre) {
    Json t = {{"membres_groupe", bonne}};
    t.update(autre);
    return t;
  };
  const std::string profond = std::string(260, '[') + "1" + std::string(260, ']');
  const std::string longue(201, 'x');
  struct Cas {
    const char* nom;
    Json arguments;
    std::string erreur;
  } cas[] = {
      {"sans base",
       [&] {
         Json a = avec("structure", nullptr);
         a.erase("base");
         return a;
       }(),
       "Delta refusé : révision de base manquante."},
      {"base negative", avec("base", -1), "Delta refusé : révision de base manquante."},
      {"tables en liste", avec("tables", Json::array()), "Delta refusé : « tables » doit être un objet."},
      {"nom de table trop long", avec("tables", tables({{longue, bonne}})), "Delta refusé : nom de table invalide."},
      {"upserts en objet", avec("tables", tables({{"caisse_velisa", {{"upserts", Json::object()}}}})),
       "Delta refusé : la table « caisse_velisa » est mal décrite."},
      {"fiche sans id", avec("tables", tables({{"caisse_velisa", {{"upserts", Json::array({{{"nom", "x"}}})}}}})),
       "Delta refusé : fiche sans identifiant valide dans la table « caisse_velisa »."},
      {"fiche a id numerique", avec("tables", tables({{"caisse_velisa", {{"upserts", Json::array({{{"id", 4}}})}}}})),
       "Delta refusé : fiche sans identifiant valide dans la table « caisse_velisa »."},
      {"fiche de module hors regles",
       avec("tables", tables({{"caisse_velisa", {{"upserts", Json::array({{{"id", "q"}, {"nom", {{"html", 1}}}}})}}}})),
       "Delta refusé (fiche « q » de la table « caisse_velisa ») : Fiche refusée : le champ « nom » n'a pas un type "
       "accepté."},
      {"fiche hors module trop imbriquee",
       avec("tables", tables({{"journal", {{"upserts", Json::array({{{"id", "j"}, {"x", Json::parse(profond)}}})}}}})),
       "Delta refusé : imbrication trop profonde."},
      {"suppression numerique", avec("tables", tables({{"caisse_velisa", {{"suppressions", Json::array({3})}}}})),
       "Delta refusé : identifiant à supprimer invalide dans la table « caisse_velisa »."},
      {"marques en objet", avec("tombstones", Json::object()), "Delta refusé : « tombstones » doit être une liste."},
      {"marque sans id", avec("tombstones", Json::array({{{"table", "t"}}})),
       "Delta refusé : marque de suppression illisible."},
      {"comptes en objet", avec("comptes", Json::object()), "Delta refusé : « comptes » doit être une liste."},
      {"invitations en texte", avec("invitations", "x"), "Delta refusé : « invitations » doit être une liste."},
      {"structure en liste", avec("structure", Json::array()), "Delta refusé : « structure » doit être un objet."},
  };
  const EtatPartage avant = hote.copieEtat();
  for (const auto& c : cas) {
    auto issue = hote.appeler("appliquer_delta_wifi", c.arguments);
    EXPECT_FALSE(issue.ok) << c.nom;
    EXPECT_EQ(issue.error, c.erreur) << c.nom;
  }
  // A table the owner's data holds as something else than a list: the whole snapshot says what it is.
  EXPECT_EQ(hote.commande(
                "appliquer_delta_wifi",
                {{"base", base}, {"tables", tables({{"ancienne", {{"upserts", Json::array({fiche("a", "A")})}}}})}}),
            (Json{{"ok", false}, {"entier_requis", true}}));
  const EtatPartage apres = hote.copieEtat();
  comparer(apres, avant, "après les refus");
  EXPECT_EQ(apres.proprietaire.tables, avant.proprietaire.tables);
  EXPECT_EQ(apres.journal.entrees(), avant.journal.entrees());
  // The same delta without its faulty part goes through.
  EXPECT_EQ(hote.commande("appliquer_delta_wifi", avec("structure", nullptr))["ok"], true);
}

// The log keeps the recent changes, the newest first to stay, within its count and size.
TEST(JournalDesChangements, BornesEtPortee) {
  JournalChangements journal;
  journal.vider(10, true);
  auto entree = [](std::uint64_t revision, std::size_t tailleId) {
    ChangementsRevision c;
    c.revision = revision;
    std::string id = std::to_string(revision);
    id.resize(id.size() + tailleId, 'x');
    c.ecrite("membres_groupe", id);
    return c;
  };
  for (std::uint64_t r = 11; r <= 10 + kEntreesJournalMax + 5; ++r) journal.ajouter(entree(r, 1));
  EXPECT_EQ(journal.entrees(), kEntreesJournalMax);
  const std::uint64_t revision = 10 + kEntreesJournalMax + 5;
  struct Cas {
    std::uint64_t depuis;
    bool atteint;
  } cas[] = {{revision, true}, {revision - 1, true}, {15, true}, {14, false}, {10, false}, {revision + 1, false}};
  for (const auto& c : cas) EXPECT_EQ(journal.atteint(c.depuis, revision), c.atteint) << c.depuis;
  EXPECT_FALSE(journal.atteint(revision - 1, revision + 1)) << "une révision sans entrée";
  EXPECT_EQ(journal.depuis(revision - 2).ecrites.at("membres_groupe").size(), 2u);

  // Large entries: the size bound holds whatever their number.
  const std::size_t grosse = kOctetsJournalMax / 10;
  for (std::uint64_t r = revision + 1; r <= revision + 30; ++r) journal.ajouter(entree(r, grosse));
  EXPECT_LT(journal.entrees(), 10u);
  EXPECT_GT(journal.entrees(), 0u);
  // A revision that does not follow starts the log again there; so does a whole install.
  journal.ajouter(entree(revision + 100, 1));
  EXPECT_EQ(journal.entrees(), 0u);
  EXPECT_TRUE(journal.atteint(revision + 100, revision + 100));
  journal.vider(revision + 200, false);
  EXPECT_FALSE(journal.atteint(revision + 200, revision + 200)) << "base qui a pu être donnée avant";
}

// Accepted changes and deltas add to the log, a whole push empties it.
TEST_F(Deltas, ChangementsEtDeltasJournalisesPousseeEntiereVide) {
  Hote hote(horloge, dossier.chemin);
  const std::uint64_t base = hote.pousser(donneesProprietaire(horloge.nowMs()));
  const std::string awa =
      hote.connecter({{"identifiant", "awa"}, {"pin_hash_hex", "pin-c1"}, {"mot_de_passe_hash_hex", "mdp-c1"}});
  ASSERT_EQ(hote.poster("/api/wifi/mutate", upsert("op-1", "membres_groupe", fiche("r1", "R")), awa).status, 200);
  ASSERT_EQ(hote.poster("/api/wifi/mutate", suppression("op-2", "caisse_velisa", "o2"), awa).status, 200);
  ASSERT_EQ(hote.poster("/api/wifi/mutate", upsert("op-3", "comptes", fiche("c1", "R")), awa).status, 403);
  hote.commande("appliquer_delta_wifi", {{"base", base}, {"structure", {{"nomOrganisme", "Autre"}}}});
  const EtatPartage etat = hote.copieEtat();
  EXPECT_EQ(etat.journal.entrees(), 3u);
  const ChangementsRevision tout = etat.journal.depuis(base);
  EXPECT_EQ(tout.ecrites.at("membres_groupe"), std::set<std::string>{"r1"});
  EXPECT_EQ(tout.retirees.at("caisse_velisa"), std::set<std::string>{"o2"});
  EXPECT_TRUE(tout.tombstones.contains({"caisse_velisa", "o2"}));
  EXPECT_TRUE(tout.structure);
  hote.pousser(donneesProprietaire(horloge.nowMs()));
  EXPECT_EQ(hote.copieEtat().journal.entrees(), 0u);
}
