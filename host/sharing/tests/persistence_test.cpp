/*
 * Checks that the Wi-Fi sharing host keeps its sessions, applied operation ids, revision and
 * pending mutations across process restarts. Each test builds one or more Hote instances over the
 * same adjustable clock and temporary folder. It drives them through posted requests and named
 * commands, then starts a fresh Hote on that folder and checks what was reloaded. The files
 * involved are wifi_state.json, wifi_queue.json (a whole first line followed by appended lines)
 * and wifi_revision.json. Other tests truncate, corrupt or block those files, and one calls the
 * queue parser directly.
 */
#include <gtest/gtest.h>

#include <thread>

#include "bridge/command_table.hpp"
#include "platform/atomic_file.hpp"
#include "sharing/sharing_commands.hpp"
#include "sharing/state/state_file.hpp"
#include "sharing/tests/hote_essai.hpp"
#include "sharing/tests/sharing_test_support.hpp"
#include "text/json_text.hpp"

using namespace talvor::partage;
using namespace talvor::partage::essai;
using talvor::CommandTable;

namespace {

// A host process: its runtime and command table over a shared clock and folder.
struct Hote : HoteEssai {
  using HoteEssai::HoteEssai;
  // Installs the snapshot and merges the files, as a start does, without binding a port.
  void fusionner(const Json& instantane) {
    // Both steps run under runtime.verrou, so any code that takes the same lock never sees the
    // snapshot installed but the files not yet merged.
    std::lock_guard verrou(runtime.verrou);
    ContexteEtat ctx = runtime.contexte();
    // The snapshot goes in first, so the replay in restaurerEtatWifi lands on the owner's tables;
    // the tests count replayed rows after this call.
    appliquerInstantane(ctx.etat, instantane);
    restaurerEtatWifi(ctx);
  }
};

// The clock and folder are fixture members, so every Hote made in a test body, including one per
// restart, shares them and is destroyed before the folder is.
struct Redemarrage : ::testing::Test {
  // fichier("") yields the package folder with a trailing separator, so parent_path() on it gives
  // the folder itself.
  std::filesystem::path fichier(const char* nom) { return dossier.chemin / "TALVOR" / "com.talvor.velisa" / nom; }
  // A missing or unparsable queue file records a non-fatal failure and returns an empty FileLue,
  // so the caller's size checks still run and fail visibly.
  FileLue fileSurDisque() {
    auto octets = talvor::plateforme::readWholeFile(fichier("wifi_queue.json"));
    auto file = octets ? lireFileMutations(*octets) : std::nullopt;
    EXPECT_TRUE(file) << "wifi_queue.json illisible";
    return file ? *file : FileLue{};
  }
  HorlogeReglable horloge;
  DossierTemporaire dossier;
};

// Builds a mutate body; op is the op_uuid the host uses to recognise replays, id is the record id
// in membres_groupe.
Json upsert(const std::string& op, const std::string& id) {
  return {{"type", "upsert"}, {"table", "membres_groupe"}, {"op_uuid", op}, {"record", {{"id", id}}}};
}

}  // namespace

TEST_F(Redemarrage, SessionsOperationsRevisionEtFileSurviventAuProcessus) {
  // The same snapshot is reused for every later host, standing for owner data that never received
  // the collaborator's changes.
  Json instantane = instantaneType(horloge.nowMs());
  std::string jeton, revoque;
  {
    Hote premier(horloge, dossier.chemin);
    premier.fusionner(instantane);
    jeton = corpsDe(premier.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}}))["token"];
    // A second session for the same account, revoked below, shows that revoked sessions are not
    // reloaded.
    revoque = corpsDe(premier.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}}))["token"];
    ASSERT_EQ(premier.poster("/api/wifi/mutate", upsert("op-1", "r1"), jeton).status, 200);
    ASSERT_EQ(premier.poster("/api/wifi/mutate", upsert("op-2", "r2"), jeton).status, 200);
    premier.commande("revoquer_session_wifi", {{"token", revoque}});
    // Read while the host is still alive, so these checks prove the writes happened before any
    // clean end.
    auto etat = Json::parse(*talvor::plateforme::readWholeFile(fichier("wifi_state.json")));
    EXPECT_EQ(etat.size(), 3u);  // exactly its three keys
    EXPECT_EQ(etat["revision"], 3);
    EXPECT_EQ(etat["applied_op_uuids"], (Json::array({"op-1", "op-2"})));
    EXPECT_EQ(fileSurDisque().mutations.size(), 2u);
  }  // the host ends before the owner drained

  // Moves the shared clock 1000 ms forward before the restart.
  horloge.avancer(1000);
  Hote second(horloge, dossier.chemin);
  second.fusionner(instantane);  // the owner's data still lacks both changes
  auto etat = second.runtime.etat;
  EXPECT_EQ(etat.revision, 4u);         // one past the stored one, which was handed out
  ASSERT_EQ(etat.sessions.size(), 1u);  // the revoked one is not reloaded
  EXPECT_EQ(etat.sessions[0]["token"], jeton);
  // One member from the snapshot plus r1 and r2 from the queued upserts.
  EXPECT_EQ(etat.tables["membres_groupe"].size(), 3u);  // replayed on the tables
  // Replays of accepted changes are still recognised; the session still works.
  auto r = second.poster("/api/wifi/mutate", upsert("op-2", "r2"), jeton);
  EXPECT_EQ(corpsDe(r)["idempotent"], true);
  // The drain hands over both queued mutations in the order they were accepted.
  auto vidange = second.commande("tirer_mutations_wifi");
  ASSERT_EQ(vidange["mutations"].size(), 2u);
  EXPECT_EQ(vidange["mutations"][0]["op_uuid"], "op-1");
  // The next drain confirms them taken: the queue file is empty, and a further restart delivers
  // nothing twice.
  EXPECT_TRUE(second.commande("tirer_mutations_wifi")["mutations"].empty());
  EXPECT_TRUE(fileSurDisque().mutations.empty());
  // A third host on the same folder while the second one still exists.
  Hote troisieme(horloge, dossier.chemin);
  troisieme.fusionner(instantane);
  EXPECT_TRUE(troisieme.commande("tirer_mutations_wifi")["mutations"].empty());
}

// Each row writes a state file and an optional queue file, then checks what a fresh host keeps.
// Revision 1 is what the rows with no usable stored revision expect.
TEST_F(Redemarrage, FichiersIllisiblesEtrangersOuPartiels) {
  struct Cas {
    const char* nom;
    std::string etat;
    std::string file;
    std::size_t sessions;
    std::uint64_t revision;
    std::size_t mutations;
  } cas[] = {
      {"tronques", R"({"sessions":[{"token":"t","expire_le_ms":9)", R"({"mutations":[{"op_uuid":"a")", 0, 1, 0},
      {"etrangers", "[1,2,3]", R"({"autre":1})", 0, 1, 0},
      {"types faux", R"({"sessions":{},"applied_op_uuids":"x","revision":-4})", R"({"mutations":[1]})", 0, 1, 0},
      {"revision plus petite", R"({"revision":0,"applied_op_uuids":["a",3,"b"]})", "", 0, 1, 0},
      {"sessions filtrees",
       R"({"sessions":[{"token":"a","expire_le_ms":9999999999999},{"token":"b","expire_le_ms":1},)"
       R"({"token":"c","revoquee":true,"expire_le_ms":9999999999999},{"token":"d"}],"revision":40})",
       R"({"mutations":[{"op_uuid":"q","type":"delete","table":"membres_groupe","id":"m1","utilisateur":"x"}]})", 1, 41,
       1},  // one past the stored revision, which was handed out
  };
  // The cases share one folder, so leftovers from the previous case must be cleared first.
  for (const auto& c : cas) {
    // The folder must exist before the first atomic write.
    std::filesystem::create_directories(fichier("").parent_path());
    std::filesystem::remove(fichier("wifi_queue.json"));
    // The host writes the queue and revision files itself, so both are removed between cases; the
    // state file is overwritten below.
    std::filesystem::remove(fichier("wifi_revision.json"));  // each case on its own
    talvor::plateforme::writeFileAtomically(fichier("wifi_state.json"), c.etat,
                                            talvor::plateforme::FileAccess::OwnerOnly);
    // An empty queue string means no queue file at all, since it was removed above.
    if (!c.file.empty())
      talvor::plateforme::writeFileAtomically(fichier("wifi_queue.json"), c.file,
                                              talvor::plateforme::FileAccess::OwnerOnly);
    Hote hote(horloge, dossier.chemin);
    hote.fusionner(instantaneType(horloge.nowMs()));
    EXPECT_EQ(hote.runtime.etat.sessions.size(), c.sessions) << c.nom;
    EXPECT_EQ(hote.runtime.etat.revision, c.revision) << c.nom;
    EXPECT_EQ(hote.runtime.etat.mutations.size(), c.mutations) << c.nom;
    // The non-string id 3 is dropped from applied_op_uuids while "a" and "b" keep their order.
    if (std::string(c.nom) == "revision plus petite") {
      EXPECT_EQ(hote.runtime.etat.applied_op_uuids, (std::vector<std::string>{"a", "b"}));
    }
    // Only the filtered-sessions row has a queued mutation. Its delete of m1 empties the
    // snapshot's single member, and q becomes the one applied id.
    if (c.mutations == 1) {
      EXPECT_TRUE(hote.runtime.etat.tables["membres_groupe"].empty());  // the delete is replayed
      EXPECT_EQ(hote.runtime.etat.applied_op_uuids, (std::vector<std::string>{"q"}));
    }
  }
}

// The package id decides the folder name: an id with path segments is expected to fall back to
// com.talvor.app, and a padded id to be trimmed.
TEST_F(Redemarrage, DossierDuPaquetNettoye) {
  Hote hote(horloge, dossier.chemin);
  hote.fusionner(Json{{"identifiant_paquet", "../../évasion"}, {"comptes", instantaneType(0)["comptes"]}});
  // The login makes the host write its state file, which shows which folder it chose.
  hote.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}});
  EXPECT_TRUE(std::filesystem::exists(dossier.chemin / "TALVOR" / "com.talvor.app" / "wifi_state.json"));
  hote.fusionner(Json{{"identifiant_paquet", " com.talvor.velisa "}});
  // A logout without a token still causes a write, this time in the trimmed package's folder.
  hote.poster("/api/wifi/logout", Json::object());
  EXPECT_TRUE(std::filesystem::exists(fichier("wifi_state.json")));
}

TEST_F(Redemarrage, PremierAccesEtInvitationsNonRemisSurviventAuProcessus) {
  Json instantane = instantaneType(horloge.nowMs());
  {
    Hote premier(horloge, dossier.chemin);
    premier.fusionner(instantane);
    // Joining with code 111111 reserves the invitation before the first-access login that uses it.
    ASSERT_EQ(premier.poster("/api/wifi/rejoindre", {{"code", "111111"}}).status, 200);
    ASSERT_EQ(premier
                  .poster("/api/wifi/login", {{"identifiant", "neuf"},
                                              {"pin_hash_hex", "pin-c5"},
                                              {"code_invite", "111111"},
                                              {"nouveau_sel_hex", "sel2"},
                                              {"nouveau_pin_hash_hex", "pin2"},
                                              {"nouveau_mdp_hash_hex", "mdp2"}})
                  .status,
              200);
  }
  Hote second(horloge, dossier.chemin);
  second.fusionner(instantane);  // the owner's older lists
  // The credentials the collaborator was given still open the account; the code stays used.
  EXPECT_EQ(second
                .poster("/api/wifi/login",
                        {{"identifiant", "neuf"}, {"pin_hash_hex", "pin2"}, {"mot_de_passe_hash_hex", "mdp2"}})
                .status,
            200);
  // 400 because the code was consumed by the first access and that use was reloaded.
  EXPECT_EQ(second.poster("/api/wifi/rejoindre", {{"code", "111111"}}).status, 400);
  auto vidange = second.commande("tirer_mutations_wifi");
  ASSERT_TRUE(vidange["comptes_maj"].is_array());
  // Entry 4 of the accounts list carries the new PIN hash set at first access.
  EXPECT_EQ(vidange["comptes_maj"][4]["pin_hash_hex"], "pin2");
  ASSERT_TRUE(vidange["invitations_maj"].is_array());
  EXPECT_EQ(vidange["invitations_maj"][0]["statut"], "consommee");
  // The owner stores what it received and pushes it: done, a later restart has nothing to lay over.
  Json recu = instantane;
  recu["comptes"] = vidange["comptes_maj"];
  recu["invitations"] = vidange["invitations_maj"];
  second.commande("maj_snapshot_wifi", {{"snapshotJson", recu.dump()}});
  // A null comptes_maj means no account update is pending any more.
  EXPECT_TRUE(second.commande("tirer_mutations_wifi")["comptes_maj"].is_null());
  Hote troisieme(horloge, dossier.chemin);
  troisieme.fusionner(recu);
  // The pushed lists already hold the changes, so nothing is marked pending after the restart.
  EXPECT_FALSE(troisieme.runtime.etat.comptes_maj_en_attente);
  EXPECT_FALSE(troisieme.runtime.etat.invitations_maj_en_attente);
  EXPECT_EQ(troisieme.runtime.etat.comptes[4]["pin_hash_hex"], "pin2");
}

TEST_F(Redemarrage, ChangementsConcurrentsTousEcritsUneSeuleFois) {
  Hote hote(horloge, dossier.chemin);
  hote.fusionner(instantaneType(horloge.nowMs()));
  std::string jeton =
      corpsDe(hote.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}}))["token"];
  // 8 threads times 25 distinct ops gives 200 mutations, each with its own op_uuid and record id.
  constexpr int kFils = 8, kParFil = 25;
  std::vector<std::thread> fils;
  // Atomic because all threads count into it at once.
  std::atomic<int> acceptes{0};
  for (int f = 0; f < kFils; ++f)
    fils.emplace_back([&, f] {
      for (int i = 0; i < kParFil; ++i) {
        std::string op = std::to_string(f) + "-" + std::to_string(i);
        if (hote.poster("/api/wifi/mutate", upsert(op, "r" + op), jeton).status == 200) ++acceptes;
      }
    });
  for (auto& f : fils) f.join();
  EXPECT_EQ(acceptes, kFils * kParFil);
  // What every collaborator was told is on disk: the queue and the state agree with memory.
  EXPECT_EQ(fileSurDisque().mutations.size(), static_cast<std::size_t>(kFils * kParFil));
  auto etat = Json::parse(*talvor::plateforme::readWholeFile(fichier("wifi_state.json")));
  // Starting at 1, the revision moves once per accepted mutation; 201 means no increment was lost
  // to a race.
  EXPECT_EQ(etat["revision"], 1 + kFils * kParFil);
  EXPECT_EQ(etat["applied_op_uuids"].size(), static_cast<std::size_t>(kFils * kParFil));
  EXPECT_EQ(hote.commande("tirer_mutations_wifi")["mutations"].size(), static_cast<std::size_t>(kFils * kParFil));
}

// Queue file parsing: a whole first line (mutations, comptes_maj, invitations_maj) followed by
// appended one-mutation lines. A cut or foreign appended line is skipped and later lines are still
// read. An empty file, a file holding only a cut line, a foreign first line or an unreadable whole
// line gives nullopt.
TEST(FichierFile, LignesCoupeesEtrangeresEtAjouts) {
  const std::string entiere =
      R"({"mutations":[{"op_uuid":"a","type":"upsert","table":"membres_groupe","record":{"id":"m1"}}],)"
      R"("comptes_maj":[{"id":"c1"}],"invitations_maj":null})";
  const std::string b = R"({"op_uuid":"b","type":"delete","table":"membres_groupe","id":"m1","utilisateur":"x"})";
  const std::string c = R"({"op_uuid":"c","type":"upsert","table":"membres_groupe","record":{"id":"m2"}})";
  struct Cas {
    const char* nom;
    std::string octets;
    std::optional<std::vector<std::string>> ops;  // nullopt: not a queue file
    bool comptes = false;
  } cas[] = {
      {"file entiere seule", entiere + "\n", {{"a"}}, true},
      {"ajouts", entiere + "\n" + b + "\n" + c + "\n", {{"a", "b", "c"}}, true},
      {"derniere ligne coupee", entiere + "\n" + b + "\n" + c.substr(0, 30), {{"a", "b"}}, true},
      {"ligne coupee puis reprise", entiere + "\n" + b.substr(0, 20) + "\n" + c + "\n", {{"a", "c"}}, true},
      {"ajouts sans file entiere", b + "\n" + c + "\n", {{"b", "c"}}},
      {"ancienne forme sans fin de ligne", entiere, {{"a"}}, true},
      {"ligne etrangere apres", entiere + "\n[1,2]\n" + c + "\n", {{"a", "c"}}, true},
      {"vide", "", std::nullopt},
      {"seulement coupee", c.substr(0, 30), std::nullopt},
      {"etranger",
       R"({"autre":1})"
       "\n" +
           c + "\n",
       std::nullopt},
      {"file entiere illisible",
       R"({"mutations":[1]})"
       "\n" +
           c + "\n",
       std::nullopt},
  };
  for (const auto& k : cas) {
    auto file = lireFileMutations(k.octets);
    ASSERT_EQ(file.has_value(), k.ops.has_value()) << k.nom;
    if (!file) continue;
    std::vector<std::string> ops;
    for (const Json& m : file->mutations) ops.push_back(m["op_uuid"]);
    EXPECT_EQ(ops, *k.ops) << k.nom;
    // Account updates exist only when the whole first line is present.
    EXPECT_EQ(file->comptes.has_value(), k.comptes) << k.nom;
    EXPECT_FALSE(file->invitations.has_value()) << k.nom;
  }
}

TEST_F(Redemarrage, DerniereLigneCoupeeNeFaitPerdreQuElle) {
  Json instantane = instantaneType(horloge.nowMs());
  std::string jeton;
  {
    Hote premier(horloge, dossier.chemin);
    premier.fusionner(instantane);
    jeton = corpsDe(premier.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}}))["token"];
    // The first upsert writes the queue whole and the next two are appended.
    for (const char* op : {"op-1", "op-2", "op-3"})
      ASSERT_EQ(premier.poster("/api/wifi/mutate", upsert(op, std::string("r") + op), jeton).status, 200);
  }
  // The first change wrote the queue whole (first line and one change), the next two were
  // appended: a power cut in the middle of the last append leaves half a line.
  auto octets = *talvor::plateforme::readWholeFile(fichier("wifi_queue.json"));
  // Confirms the assumed layout before cutting, so the truncation hits only the last line.
  ASSERT_EQ(std::count(octets.begin(), octets.end(), '\n'), 4);
  // Cutting 25 bytes, fewer than the last line holds, removes its newline and part of op-3's line
  // only.
  std::filesystem::resize_file(fichier("wifi_queue.json"), octets.size() - 25);

  Hote second(horloge, dossier.chemin);
  second.fusionner(instantane);
  EXPECT_EQ(second.runtime.etat.tables["membres_groupe"].size(), 3u);  // m1, rop-1, rop-2
  ASSERT_EQ(second.poster("/api/wifi/mutate", upsert("op-4", "rop-4"), jeton).status, 200);
  // Written whole again at the first change after the start: the cut line is gone.
  auto lignes = *talvor::plateforme::readWholeFile(fichier("wifi_queue.json"));
  // Still four lines, but now holding op-1, op-2 and op-4.
  EXPECT_EQ(std::count(lignes.begin(), lignes.end(), '\n'), 4);
  EXPECT_EQ(lignes.find(R"("op_uuid":"op-3")"), std::string::npos);
  EXPECT_EQ(fileSurDisque().mutations.size(), 3u);
  Json vidange = second.commande("tirer_mutations_wifi");
  std::vector<std::string> ops;
  for (const Json& m : vidange["mutations"]) ops.push_back(m["op_uuid"]);
  EXPECT_EQ(ops, (std::vector<std::string>{"op-1", "op-2", "op-4"}));
}

namespace {

// The queue file's place taken by a folder: every write of it fails, the state file stays writable.
void bloquer(const std::filesystem::path& chemin) {
  // The file is removed and a non-empty directory takes its path, so later writes to it fail;
  // remove_all is needed to undo this.
  std::filesystem::remove(chemin);
  std::filesystem::create_directories(chemin / "bloque");
}

// Lists the op_uuid of each mutation in a drain reply, in order.
std::vector<std::string> operations(const Json& vidange) {
  std::vector<std::string> ops;
  for (const Json& m : vidange["mutations"]) ops.push_back(m["op_uuid"]);
  return ops;
}

// Takes the snapshot by value and returns a copy with one more membres_groupe row.
Json avecMembre(Json instantane, Json membre) {
  instantane["tables"]["membres_groupe"].push_back(std::move(membre));
  return instantane;
}

}  // namespace

// A drain hands mutations over but keeps them on disk; only the next drain confirms them taken.
TEST_F(Redemarrage, RemisSansConfirmationRestentJusquAuTirageSuivant) {
  Json instantane = instantaneType(horloge.nowMs());
  {
    Hote premier(horloge, dossier.chemin);
    premier.fusionner(instantane);
    std::string jeton =
        corpsDe(premier.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}}))["token"];
    ASSERT_EQ(premier.poster("/api/wifi/mutate", upsert("op-1", "r1"), jeton).status, 200);
    // The drain's answer is lost with the host (its window dies before the page applies it).
    EXPECT_EQ(operations(premier.commande("tirer_mutations_wifi")), std::vector<std::string>{"op-1"});
  }
  Hote second(horloge, dossier.chemin);
  second.fusionner(instantane);
  // The first host's drain was never confirmed, so op-1 is handed over again.
  EXPECT_EQ(operations(second.commande("tirer_mutations_wifi")), std::vector<std::string>{"op-1"});
  // Taken this time: the owner's next drain confirms it, nothing comes back.
  EXPECT_TRUE(second.commande("tirer_mutations_wifi")["mutations"].empty());
  Hote troisieme(horloge, dossier.chemin);
  troisieme.fusionner(instantane);
  EXPECT_TRUE(troisieme.commande("tirer_mutations_wifi")["mutations"].empty());
}

TEST_F(Redemarrage, EcritureDeFileEchoueeNiEtatNiReponse) {
  Json instantane = instantaneType(horloge.nowMs());
  Hote hote(horloge, dossier.chemin);
  hote.fusionner(instantane);
  std::string jeton =
      corpsDe(hote.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}}))["token"];
  bloquer(fichier("wifi_queue.json"));
  // Not reported, neither as done nor as a refusal: the collaborator's page keeps it and retries.
  EXPECT_EQ(hote.poster("/api/wifi/mutate", upsert("op-1", "r1"), jeton).status, 0);
  // The retry is not treated as a replay: op-1 was never recorded, so it also gets no answer.
  EXPECT_EQ(hote.poster("/api/wifi/mutate", upsert("op-1", "r1"), jeton).status, 0);
  auto etat = Json::parse(*talvor::plateforme::readWholeFile(fichier("wifi_state.json")));
  EXPECT_EQ(etat["applied_op_uuids"], Json::array());
  // The disk is back: the retry is answered once the change is on disk.
  std::filesystem::remove_all(fichier("wifi_queue.json"));
  auto r = hote.poster("/api/wifi/mutate", upsert("op-1", "r1"), jeton);
  EXPECT_EQ(r.status, 200);
  // Wrapped in the drain shape to reuse operations().
  EXPECT_EQ(operations(Json{{"mutations", fileSurDisque().mutations}}), std::vector<std::string>{"op-1"});
  etat = Json::parse(*talvor::plateforme::readWholeFile(fichier("wifi_state.json")));
  EXPECT_EQ(etat["applied_op_uuids"], Json::array({"op-1"}));
}

// Sharing started again while it runs reads the state files back. After a failed write they are
// behind memory, which holds all they hold: a sign-in answered since, and a change applied whose
// answer was withheld, are not dropped for the older copy.
TEST_F(Redemarrage, RelectureApresEcritureEchoueeGardeLaMemoire) {
  Json instantane = instantaneType(horloge.nowMs());
  Hote hote(horloge, dossier.chemin);
  hote.fusionner(instantane);
  auto connecter = [&] {
    return corpsDe(hote.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}}))
        .value("token", "");
  };
  std::string avant = connecter();
  bloquer(fichier("wifi_queue.json"));
  // This write fails, so the files now lag behind memory.
  ASSERT_EQ(hote.poster("/api/wifi/mutate", upsert("op-1", "r1"), avant).status, 0);
  // A login after the failure, which exists only in memory until a later write succeeds.
  std::string apres = connecter();
  ASSERT_FALSE(apres.empty());
  // A second merge while running, which reads the lagging files back.
  hote.fusionner(instantane);
  for (const std::string& jeton : {avant, apres})
    EXPECT_EQ(hote.router(requete("GET", "/api/wifi/snapshot", {}, jeton)).status, 200);
  // The disk is back: the resent change is answered as already applied and handed over once.
  std::filesystem::remove_all(fichier("wifi_queue.json"));
  auto r = hote.poster("/api/wifi/mutate", upsert("op-1", "r1"), apres);
  // Memory kept op-1 as applied despite the failed write, so the resend is recognised rather than
  // applied again.
  EXPECT_EQ(corpsDe(r).value("idempotent", false), true) << r.body;
  EXPECT_EQ(operations(hote.commande("tirer_mutations_wifi")), std::vector<std::string>{"op-1"});
}

// A queue file restored from before two drains must not bring back mutations the owner already
// holds.
TEST_F(Redemarrage, FichierPerimeNeRessusciteRienDeRemis) {
  Json instantane = instantaneType(horloge.nowMs());
  std::string perime;
  {
    Hote premier(horloge, dossier.chemin);
    premier.fusionner(instantane);
    std::string jeton =
        corpsDe(premier.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}}))["token"];
    ASSERT_EQ(premier.poster("/api/wifi/mutate", upsert("op-1", "r1"), jeton).status, 200);
    ASSERT_EQ(premier.poster("/api/wifi/mutate", upsert("op-2", "r2"), jeton).status, 200);
    // The queue content while op-1 and op-2 are pending, copied to be put back later.
    perime = *talvor::plateforme::readWholeFile(fichier("wifi_queue.json"));
    // Both drains fail to write: the file on disk still shows op-1 and op-2 waiting.
    bloquer(fichier("wifi_queue.json"));
    EXPECT_EQ(operations(premier.commande("tirer_mutations_wifi")), (std::vector<std::string>{"op-1", "op-2"}));
    // The confirming drain's write fails too, so the disk still lists both as pending.
    EXPECT_TRUE(premier.commande("tirer_mutations_wifi")["mutations"].empty());
  }
  std::filesystem::remove_all(fichier("wifi_queue.json"));
  // Puts the pre-drain queue back in place of the blocking directory.
  talvor::plateforme::writeFileAtomically(fichier("wifi_queue.json"), perime,
                                          talvor::plateforme::FileAccess::OwnerOnly);
  // The owner applied both, then edited r2 again itself.
  horloge.avancer(5000);
  Json chezLui =
      avecMembre(instantane, {{"id", "r1"}, {"op_uuid", "op-1"}, {"modifie_le", "2026-05-28T20:26:41.000Z"}});
  chezLui = avecMembre(
      chezLui,
      {{"id", "r2"}, {"op_uuid", "edit"}, {"nom", "du propriétaire"}, {"modifie_le", "2026-05-28T20:26:44.000Z"}});
  Hote second(horloge, dossier.chemin);
  second.fusionner(chezLui);
  // Neither op-1 nor op-2 is handed over again.
  EXPECT_TRUE(second.commande("tirer_mutations_wifi")["mutations"].empty());
  // Index 2 is r2, after the snapshot's member and r1; the owner's later edit is not overwritten
  // by the stale upsert.
  EXPECT_EQ(second.runtime.etat.tables["membres_groupe"][2]["nom"], "du propriétaire");
}

TEST_F(Redemarrage, ListesDuProprietaireGagnentEnAttenteCommeApresRedemarrage) {
  Json instantane = instantaneType(horloge.nowMs());
  Json premierAcces = {{"identifiant", "neuf"},     {"pin_hash_hex", "pin-c5"},       {"code_invite", "111111"},
                       {"nouveau_sel_hex", "sel2"}, {"nouveau_pin_hash_hex", "pin2"}, {"nouveau_mdp_hash_hex", "mdp2"}};
  // The owner revokes Bio, makes Awa a reader, cancels 222222 and invites again with 999999.
  Json change = instantane;
  // Account 1 is deactivated and account 0 made a reader; invitation 1 is cancelled and a new one
  // is added.
  change["comptes"][1]["actif"] = false;
  change["comptes"][0]["role"] = "lecteur";
  change["invitations"][1]["statut"] = "annulee";
  change["invitations"].push_back(
      {{"code", "999999"}, {"collaborateur_id", "c2"}, {"statut", "active"}, {"expire_le_ms", 0}});
  // quand labels failures with the phase being checked, during the pending first access or after a
  // restart.
  auto verifier = [&](Hote& hote, const std::string& bio, const std::string& awa, const char* quand) {
    auto r = hote.router(requete("GET", "/api/wifi/snapshot", {}, bio));
    // 401: the deactivated account's session no longer opens the snapshot.
    EXPECT_EQ(r.status, 401) << quand;
    EXPECT_EQ(corpsDe(hote.router(requete("GET", "/api/wifi/snapshot", {}, awa)))["compte"]["role"], "lecteur")
        << quand;
    // 400: the cancelled invitation is refused.
    EXPECT_EQ(hote.poster("/api/wifi/rejoindre", {{"code", "222222"}}).status, 400) << quand;
    EXPECT_EQ(hote.poster("/api/wifi/rejoindre", {{"code", "999999"}}).status, 403) << quand;  // Bio revoked
    EXPECT_EQ(hote.poster("/api/wifi/login",
                          {{"identifiant", "neuf"}, {"pin_hash_hex", "pin2"}, {"mot_de_passe_hash_hex", "mdp2"}})
                  .status,
              200)
        << quand;
    EXPECT_EQ(hote.poster("/api/wifi/rejoindre", {{"code", "111111"}}).status, 400) << quand;  // used
    auto vidange = hote.commande("tirer_mutations_wifi");
    // The drained accounts carry both the owner's deactivation and the collaborator's new PIN at
    // entry 4.
    EXPECT_EQ(vidange["comptes_maj"][1]["actif"], false) << quand;
    EXPECT_EQ(vidange["comptes_maj"][4]["pin_hash_hex"], "pin2") << quand;
  };
  std::string bio, awa;
  {
    Hote premier(horloge, dossier.chemin);
    premier.fusionner(instantane);
    bio = corpsDe(premier.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}}))["token"];
    awa = corpsDe(premier.poster(
        "/api/wifi/login",
        {{"identifiant", "awa"}, {"pin_hash_hex", "pin-c1"}, {"mot_de_passe_hash_hex", "mdp-c1"}}))["token"];
    // A first access whose account change now waits for the owner's drain.
    ASSERT_EQ(premier.poster("/api/wifi/login", premierAcces).status, 200);
    // While the first access waits for the owner, the owner's changes apply at once.
    premier.commande("maj_snapshot_wifi", {{"snapshotJson", change.dump()}});
    // The same checks before and after a restart show that the owner's lists win either way.
    verifier(premier, bio, awa, "en attente");
  }
  Hote second(horloge, dossier.chemin);
  second.fusionner(change);
  verifier(second, bio, awa, "apres redemarrage");
}

TEST_F(Redemarrage, CeQuiEstAccepteSeRelitQuellesQueSoientLesImbrications) {
  Json instantane = instantaneType(horloge.nowMs());
  std::vector<std::string> acceptees;
  {
    Hote premier(horloge, dossier.chemin);
    premier.fusionner(instantane);
    std::string jeton =
        corpsDe(premier.poster("/api/wifi/login", {{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}}))["token"];
    // Reserves invitation 111111, which the drain later reports with status reservee.
    ASSERT_EQ(premier.poster("/api/wifi/rejoindre", {{"code", "111111"}}).status, 200);
    ASSERT_EQ(premier.poster("/api/wifi/mutate", upsert("avant", "r0"), jeton).status, 200);
    acceptees.push_back("avant");
    // Records nested to several depths; whichever the host accepts are recorded, and each accepted
    // one must come back after the restart in order.
    for (int niveaux : {200, 250, 252, 253, 254, 255, 256}) {
      std::string op = "profond-" + std::to_string(niveaux);
      // {"type":…,"record":{"id":…,"x":[[…]]}}: the record nests `niveaux` levels.
      std::string corps = R"({"type":"upsert","table":"membres_groupe","op_uuid":")" + op + R"(","record":{"id":")" +
                          op + R"(","x":)" + std::string(niveaux - 1, '[') + std::string(niveaux - 1, ']') + "}}";
      auto r = premier.router(requete("POST", "/api/wifi/mutate", corps, jeton));
      if (r.status == 200) acceptees.push_back(op);
    }
    ASSERT_EQ(premier.poster("/api/wifi/mutate", upsert("apres", "r9"), jeton).status, 200);
    acceptees.push_back("apres");
  }
  Hote second(horloge, dossier.chemin);
  second.fusionner(instantane);
  auto vidange = second.commande("tirer_mutations_wifi");
  EXPECT_EQ(operations(vidange), acceptees);
  ASSERT_TRUE(vidange["invitations_maj"].is_array());
  EXPECT_EQ(vidange["invitations_maj"][0]["statut"], "reservee");
  // What was accepted also travels in a snapshot the owner pushes back.
  std::string erreur;
  // The tables holding the accepted deep records must still parse after compacting, as a snapshot
  // sent back to the owner would be.
  EXPECT_TRUE(lireJson(talvor::texte::compactJson(Json{{"tables", second.runtime.etat.tables}}), erreur)) << erreur;
}

TEST_F(Redemarrage, TemporairesLaissesParUnArretBrutalRetires) {
  std::filesystem::create_directories(fichier(""));
  // Leftover temporaries: a dot, a state file name, a dot and six letters or digits.
  const char* temporaires[] = {".wifi_state.json.Ab12Z9", ".wifi_queue.json.x0y1z2"};
  // Kept: a suffix that is too long, a suffix with a non-alphanumeric character, and a name
  // without the leading dot.
  const char* gardes[] = {"autre.txt", ".wifi_state.json.trop-long", ".wifi_state.json.ab!d12",
                          "wifi_state.json.Ab12Z9"};
  for (const char* nom : temporaires)
    talvor::plateforme::writeFileAtomically(fichier(nom), "{", talvor::plateforme::FileAccess::OwnerOnly);
  for (const char* nom : gardes)
    talvor::plateforme::writeFileAtomically(fichier(nom), "{", talvor::plateforme::FileAccess::OwnerOnly);
  Hote hote(horloge, dossier.chemin);
  hote.fusionner(instantaneType(horloge.nowMs()));
  for (const char* nom : temporaires) EXPECT_FALSE(std::filesystem::exists(fichier(nom))) << nom;
  for (const char* nom : gardes) EXPECT_TRUE(std::filesystem::exists(fichier(nom))) << nom;
}

// Revisions are reserved on disk well before they are handed out, again each time few are left;
// a clean end writes the exact one, which the next start goes on from.
TEST_F(Redemarrage, RevisionsReserveesPuisRevisionExacteALaFin) {
  // Reads and parses the revision file as it stands at the moment of the call.
  auto reservee = [&] { return Json::parse(*talvor::plateforme::readWholeFile(fichier("wifi_revision.json"))); };
  const Json instantane = instantaneType(horloge.nowMs());
  std::uint64_t finale = 0;
  {
    Hote hote(horloge, dossier.chemin);
    hote.commande("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", instantane.dump()}});
    const std::uint64_t depart = hote.runtime.etat.revision;
    // At start the file reserves kRevisionsReservees revisions beyond the one in use.
    EXPECT_EQ(reservee(), (Json{{"revision_reservee", depart + kRevisionsReservees}}));
    // Each empty snapshot update adds one revision. With start s and R reserved, after R minus M
    // updates the revision is s+R−M and only M are left, so a new reservation is written.
    for (std::uint64_t i = 0; i < kRevisionsReservees - kRevisionsRestantesMin; ++i)
      hote.commande("maj_snapshot_wifi", {{"snapshotJson", "{}"}});
    finale = hote.runtime.etat.revision;
    EXPECT_EQ(reservee(), (Json{{"revision_reservee", finale + kRevisionsReservees}}));
    hote.commande("maj_snapshot_wifi", {{"snapshotJson", "{}"}});
    // One more update leaves far more than the minimum, so the reservation is not rewritten.
    EXPECT_EQ(reservee(), (Json{{"revision_reservee", finale + kRevisionsReservees}}));  // enough left
    finale += 1;
  }
  // Destroying the host writes the exact last revision in place of the reservation.
  EXPECT_EQ(reservee(), (Json{{"revision", finale}}));
  Hote second(horloge, dossier.chemin);
  second.commande("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", instantane.dump()}});
  // The data installed at the start takes the revision after the one handed out last.
  EXPECT_EQ(second.runtime.etat.revision, finale + 1);
  // The new start reserves again, counting from the revision it took.
  EXPECT_EQ(reservee(), (Json{{"revision_reservee", finale + 1 + kRevisionsReservees}}));
}
