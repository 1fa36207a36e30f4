/*
 * Exercises the sharing server's sign-in endpoints through the router on a bench whose clock moves
 * only when a test says so: server info and salt lookup, invitation joins, refused and accepted
 * logins, session expiry and revocation, pruning and the per-account session cap, and slowdowns
 * after repeated misses. Each test starts from the typed owner snapshot installed in SetUp, calls
 * endpoints with Banc::poster or appeler, then reads the shared state with copieEtat or the state
 * file under the package folder. Expiry bounds are checked to the millisecond by advancing the
 * clock exactly to and past them.
 */
#include <gtest/gtest.h>

#include "platform/atomic_file.hpp"
#include "sharing/state/sessions.hpp"
#include "sharing/tests/sharing_test_support.hpp"
#include "sharing/text.hpp"

using namespace talvor::partage;
using namespace talvor::partage::essai;

namespace {

struct Connexion : ::testing::Test {
  // Installing at the clock's current value puts the invitation expiries 15 minutes after kDebut.
  void SetUp() override { banc.installer(instantaneType(banc.horloge.nowMs())); }

  std::string connecter(const char* identifiant, const char* pin, Json extra = Json::object()) {
    Json corps = {{"identifiant", identifiant}, {"pin_hash_hex", pin}};
    // Keys in extra override the identifier and PIN when the same names are given.
    corps.update(extra);
    auto r = banc.poster("/api/wifi/login", corps);
    EXPECT_EQ(r.status, 200) << r.body;
    // A failed login is already recorded by the EXPECT above; the caller then gets an empty token.
    return r.status == 200 ? corpsDe(r)["token"].get<std::string>() : std::string();
  }
  Banc banc;
};

}  // namespace

TEST_F(Connexion, InfoEtSel) {
  auto info = corpsDe(banc.appeler(requete("GET", "/api/wifi/info")));
  // revision is 1 after the single install made in SetUp.
  EXPECT_EQ(info, (Json{{"mode_principal", true},
                        {"app_nom", "TALVOR Velisa Pro"},
                        {"app_version", "2.1.0"},
                        {"structure_nom", "Église de la Grâce"},
                        {"revision", 1}}));

  struct Cas {
    std::string query;
    int statut;
    Json corps;
  } cas[] = {
      {"identifiant=awa", 200, {{"ok", true}, {"sel_hex", "5e15"}, {"a_mot_de_passe", true}, {"premier_acces", false}}},
      {"x=1&identifiant=+%41wa+&identifiant=bio",
       200,
       {{"ok", true}, {"sel_hex", "5e15"}, {"a_mot_de_passe", true}, {"premier_acces", false}}},
      {"identifiant=neuf",
       200,
       {{"ok", true}, {"sel_hex", "5e15"}, {"a_mot_de_passe", false}, {"premier_acces", true}}},
      {"identifiant=parti", 403, {{"ok", false}, {"erreur", "Ce compte a été révoqué par le Propriétaire."}}},
      {"identifiant=personne",
       404,
       {{"ok", false}, {"erreur", "Identifiant collaborateur introuvable sur l'appareil maître."}}},
      {"", 404, {{"ok", false}, {"erreur", "Identifiant collaborateur introuvable sur l'appareil maître."}}},
  };
  for (const auto& c : cas) {
    auto r = banc.appeler(requete("GET", "/api/wifi/salt", {}, {}, c.query));
    EXPECT_EQ(r.status, c.statut) << c.query;
    EXPECT_EQ(corpsDe(r), c.corps) << c.query;
  }

  // A partial snapshot whose organisation name is not a string falls back to the default name.
  banc.installer(Json{{"structure", {{"nomOrganisme", 12}}}});
  EXPECT_EQ(corpsDe(banc.appeler(requete("GET", "/api/wifi/info")))["structure_nom"], "Mon Entreprise");
}

TEST_F(Connexion, RejoindreSelonLeStatutDeLInvitation) {
  struct Cas {
    const char* code;
    int statut;
    std::string message;
    const char* statutApres;
  } cas[] = {
      {" 111111 ", 200, "", "reservee"},
      {"222222", 200, "", "reservee"},  // already reserved: accepted again
      {"333333", 400, "Cette invitation a déjà été utilisée.", "consommee"},
      {"444444", 400, "Cette invitation a été annulée.", "annulee"},
      {"555555", 400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.", "expiree"},
      {"555555", 400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.", "expiree"},
      {"666666", 404, "Compte collaborateur associé introuvable.", "active"},
      {"777777", 403, "Ce compte collaborateur a été révoqué.", "active"},
      {"888888", 200, "", "reservee"},  // no usable expiry: never expires here
      {"999999", 404, "Code d'invitation introuvable sur l'appareil maître.", nullptr},
  };
  for (const auto& c : cas) {
    auto r = banc.poster("/api/wifi/rejoindre", Json{{"code", c.code}});
    EXPECT_EQ(r.status, c.statut) << c.code;
    if (c.statut != 200) {
      EXPECT_EQ(corpsDe(r), (Json{{"ok", false}, {"erreur", c.message}})) << c.code;
    }
    // The unknown code has no stored invitation whose status could be checked.
    if (!c.statutApres) continue;
    auto etat = banc.copieEtat();
    for (const auto& i : etat.invitations)
      if (i["code"] == std::string(trim(c.code))) {
        EXPECT_EQ(i["statut"], c.statutApres) << c.code;
      }
  }
  // 111111 was reserved by the first case; joining again still returns the account's summary,
  // including its salt.
  auto r = banc.poster("/api/wifi/rejoindre", Json{{"code", "111111"}});
  EXPECT_EQ(corpsDe(r), (Json{{"ok", true},
                              {"identifiant", "Neuf"},
                              {"nom_complet", "Nom Neuf"},
                              {"role", "operateur"},
                              {"premier_acces", true},
                              {"a_mot_de_passe", false},
                              {"sel_hex", "5e15"}}));
  auto etat = banc.copieEtat();
  // A join marks only the invitation list as pending for the owner, not the account list.
  EXPECT_TRUE(etat.invitations_maj_en_attente);
  EXPECT_FALSE(etat.comptes_maj_en_attente);
  // A join writes nothing.
  EXPECT_FALSE(std::filesystem::exists(banc.dossierPaquet() / "wifi_state.json"));
}

TEST_F(Connexion, RefusDeConnexionDansLOrdreDesEtapes) {
  struct Cas {
    Json corps;
    int statut;
    const char* message;
  } cas[] = {
      {{{"identifiant", "inconnu"}, {"pin_hash_hex", "x"}}, 401, "Identifiant introuvable sur l'appareil maître."},
      {{{"identifiant", "parti"}, {"pin_hash_hex", "pin-c6"}},
       403,
       "Ce compte collaborateur a été révoqué par le Propriétaire."},
      {{{"identifiant", "awa"}, {"pin_hash_hex", ""}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "awa"}, {"pin_hash_hex", "pin-c2"}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "awa"}, {"pin_hash_hex", "pin-c1"}}, 401, "Mot de passe incorrect."},
      {{{"identifiant", "awa"}, {"pin_hash_hex", "pin-c1"}, {"mot_de_passe_hash_hex", "MDP-C1"}},
       401,
       "Mot de passe incorrect."},
      {{{"identifiant", "neuf"}, {"pin_hash_hex", "pin-c5"}, {"nouveau_sel_hex", "a"}, {"nouveau_pin_hash_hex", "b"}},
       400,
       "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre nouveau PIN à "
       "6 chiffres."},
      {Json::object(), 401, "Identifiant introuvable sur l'appareil maître."},
  };
  for (const auto& c : cas) {
    auto r = banc.poster("/api/wifi/login", c.corps);
    EXPECT_EQ(r.status, c.statut) << c.corps;
    EXPECT_EQ(corpsDe(r), (Json{{"ok", false}, {"erreur", c.message}})) << c.corps;
  }
  // A body that is not JSON reads as an empty object.
  auto r = banc.appeler(requete("POST", "/api/wifi/login", "{\"identifiant\": \"awa\""));
  EXPECT_EQ(corpsDe(r)["erreur"], "Identifiant introuvable sur l'appareil maître.");
  // No refused attempt creates a session or writes the state file.
  EXPECT_TRUE(banc.copieEtat().sessions.empty());
  EXPECT_FALSE(std::filesystem::exists(banc.dossierPaquet() / "wifi_state.json"));
}

TEST_F(Connexion, ConnexionReussieSessionEtFichierDEtat) {
  // Identifier compared lower-cased and trimmed; no password hash: whatever is sent passes.
  auto r = banc.poster("/api/wifi/login", Json{{"identifiant", "  BIO "},
                                               {"pin_hash_hex", "pin-c2"},
                                               {"mot_de_passe_hash_hex", "n'importe"},
                                               {"device_label", std::string(100, 'x')}});
  ASSERT_EQ(r.status, 200) << r.body;
  auto corps = corpsDe(r);
  std::string jeton = corps["token"];
  // The token is 64 lower-case hex characters.
  EXPECT_EQ(jeton.size(), 64u);
  EXPECT_EQ(jeton.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The returned account omits the PIN hash and the salt.
  EXPECT_FALSE(corps["compte"].contains("pin_hash_hex"));
  EXPECT_FALSE(corps["compte"].contains("sel_hex"));
  EXPECT_EQ(corps["compte"]["identifiant"], "Bio");
  EXPECT_EQ(corps["structure"]["nomOrganisme"], "Église de la Grâce");

  auto session = banc.copieEtat().sessions.at(0);
  // The 100-character label is kept to 80 characters, and expiry is 86400000 ms, 24 hours after
  // creation.
  EXPECT_EQ(session, (Json{{"token", jeton},
                           {"compte_id", "c2"},
                           {"identifiant", "Bio"},
                           {"nom_complet", "Nom Bio"},
                           {"role", "operateur"},
                           {"device_label", std::string(80, 'x')},
                           {"cree_le_ms", kDebut},
                           {"derniere_activite_ms", kDebut},
                           {"expire_le_ms", kDebut + 86400000},
                           {"revoquee", false}}));
  auto fichier = Json::parse(*talvor::plateforme::readWholeFile(banc.dossierPaquet() / "wifi_state.json"));
  // The state file holds exactly three keys: sessions, revision and applied_op_uuids.
  EXPECT_EQ(fichier.size(), 3u);
  EXPECT_EQ(fichier["sessions"].size(), 1u);
  EXPECT_EQ(fichier["revision"], 1);
  EXPECT_EQ(fichier["applied_op_uuids"], Json::array());

  // Default label; a role-less account gets "operateur" in its session.
  connecter("sans", "pin-c4");
  auto etat = banc.copieEtat();
  EXPECT_EQ(etat.sessions[1]["device_label"], "Appareil collaborateur");
  EXPECT_EQ(etat.sessions[1]["role"], "operateur");
  connecter("awa", "pin-c1", {{"mot_de_passe_hash_hex", "mdp-c1"}, {"device_label", ""}});
  // An empty label is kept as empty; only an absent label gets the default.
  EXPECT_EQ(banc.copieEtat().sessions[2]["device_label"], "");
}

TEST_F(Connexion, PremierAccesEtInvitationsConsommees) {
  Json snapshot = instantaneType(banc.horloge.nowMs());
  // A second invitation with the same code and no expiry; consuming the code marks both, hence the
  // count of 2.
  snapshot["invitations"].push_back(
      Json{{"code", "111111"}, {"collaborateur_id", "c5"}, {"statut", "active"}, {"expire_le_ms", 0}});
  banc.installer(snapshot);
  connecter("neuf", "pin-c5",
            {{"code_invite", " 111111 "},
             {"nouveau_sel_hex", "sel2"},
             {"nouveau_pin_hash_hex", "pin2"},
             {"nouveau_mdp_hash_hex", "mdp2"}});
  auto etat = banc.copieEtat();
  EXPECT_TRUE(etat.comptes_maj_en_attente);
  EXPECT_TRUE(etat.invitations_maj_en_attente);
  // comptes[4] is c5, Neuf, now carrying the new PIN and no longer in first access.
  EXPECT_EQ(etat.comptes[4]["pin_hash_hex"], "pin2");
  EXPECT_EQ(etat.comptes[4]["premier_acces"], false);
  int consommees = 0;
  for (const auto& i : etat.invitations) consommees += i["code"] == "111111" && i["statut"] == "consommee";
  EXPECT_EQ(consommees, 2);

  // The owner's older lists replace the server's (its later invitation is gone), but the server's
  // changes are laid over them until the owner's lists show them.
  banc.installer(instantaneType(banc.horloge.nowMs()));
  etat = banc.copieEtat();
  EXPECT_EQ(etat.comptes[4]["pin_hash_hex"], "pin2");
  // The reinstall drops the added ninth invitation, leaving the 8 of the snapshot, while the
  // consumed status is still laid over the first.
  EXPECT_EQ(etat.invitations.size(), 8u);
  EXPECT_EQ(etat.invitations[0]["statut"], "consommee");
  // The old credentials no longer open the account; the new ones do, without new ones required.
  EXPECT_EQ(banc.poster("/api/wifi/login", Json{{"identifiant", "neuf"}, {"pin_hash_hex", "pin-c5"}}).status, 401);
  EXPECT_EQ(banc.poster("/api/wifi/login",
                        Json{{"identifiant", "neuf"}, {"pin_hash_hex", "pin2"}, {"mot_de_passe_hash_hex", "mdp2"}})
                .status,
            200);

  Json recu = instantaneType(banc.horloge.nowMs());
  {
    std::lock_guard verrou(banc.runtime.verrou);
    ContexteEtat ctx{banc.runtime.etat, banc.horloge.nowMs(), banc.runtime.options().dossierDonneesLocales};
    // tirerMutations hands over the pending lists once: the full account list (index 4 holding
    // pin2) and all 8 invitations; a second call right after gives nulls.
    auto vidange = tirerMutations(ctx);
    EXPECT_EQ(vidange["comptes_maj"][4]["pin_hash_hex"], "pin2");
    EXPECT_EQ(vidange["invitations_maj"].size(), 8u);
    recu["comptes"] = vidange["comptes_maj"];
    recu["invitations"] = vidange["invitations_maj"];
    vidange = tirerMutations(ctx);
    EXPECT_TRUE(vidange["comptes_maj"].is_null());
    EXPECT_TRUE(vidange["invitations_maj"].is_null());
  }
  // The owner stored and pushed them: done. From then on the owner's lists alone count.
  banc.installer(recu);
  EXPECT_TRUE(banc.copieEtat().changementsComptes.empty());
  EXPECT_TRUE(banc.copieEtat().changementsInvitations.empty());
  banc.installer(instantaneType(banc.horloge.nowMs()));
  EXPECT_EQ(banc.copieEtat().comptes[4]["pin_hash_hex"], "pin-c5");
}

TEST_F(Connexion, ReglesDeSessionALaRequete) {
  auto snapshot = [&](const std::string& jeton) {
    return banc.appeler(requete("GET", "/api/wifi/snapshot", {}, jeton));
  };
  std::string jeton = connecter("bio", "pin-c2");
  EXPECT_EQ(snapshot("").status, 401);
  EXPECT_EQ(corpsDe(snapshot(""))["erreur"], "Jeton de session manquant.");
  EXPECT_EQ(corpsDe(snapshot(std::string(64, '0')))["erreur"], "Session inconnue ou expirée.");

  // Exactly 5 minutes of silence passes, and renews the activity time.
  banc.horloge.avancer(300000);
  EXPECT_EQ(snapshot(jeton).status, 200);
  EXPECT_EQ(banc.copieEtat().sessions[0]["derniere_activite_ms"], banc.horloge.nowMs());
  // One millisecond more fails and marks the session.
  banc.horloge.avancer(300001);
  EXPECT_EQ(corpsDe(snapshot(jeton))["erreur"], "Session expirée après 5 minutes d'inactivité.");
  EXPECT_EQ(corpsDe(snapshot(jeton))["erreur"], "Session révoquée par le Propriétaire.");
  EXPECT_TRUE(banc.copieEtat().sessions[0]["revoquee"].get<bool>());

  // 24 hours of age, even when active all along.
  std::string vieux = connecter("bio", "pin-c2");
  // 288 steps of 5 minutes total 86400000 ms, exactly 24 hours; each renews activity and passes,
  // then one more millisecond ends the session by age.
  for (int i = 0; i < 24 * 12; ++i) {
    banc.horloge.avancer(300000);
    ASSERT_EQ(snapshot(vieux).status, 200) << i;
  }
  banc.horloge.avancer(1);
  EXPECT_EQ(corpsDe(snapshot(vieux))["erreur"], "Session expirée (durée maximale de 24 heures atteinte).");
}

TEST_F(Connexion, RevocationParLInstantaneLaDeconnexionEtLaCommande) {
  std::string bio = connecter("bio", "pin-c2");
  std::string awa = connecter("awa", "pin-c1", {{"mot_de_passe_hash_hex", "mdp-c1"}});
  std::string sans = connecter("sans", "pin-c4");
  // A session whose account is missing while no install has marked it: not found, stays unmarked.
  {
    std::lock_guard verrou(banc.runtime.verrou);
    // Index 3 is c4, Sans; removing it directly, without an install, leaves the session unrevoked.
    banc.runtime.etat.comptes.erase(3);
  }
  auto r = banc.appeler(requete("GET", "/api/wifi/snapshot", {}, sans));
  EXPECT_EQ(corpsDe(r)["erreur"], "Compte collaborateur introuvable.");
  EXPECT_FALSE(banc.copieEtat().sessions[2]["revoquee"].get<bool>());

  // The owner removes Bio's account: revoked at once, out of the active list.
  Json snapshot = instantaneType(banc.horloge.nowMs());
  // Index 1 is c2, Bio; installing the snapshot without it revokes Bio's session, while the same
  // install brings Sans's account back.
  snapshot["comptes"].erase(1);
  banc.installer(snapshot);
  r = banc.appeler(requete("GET", "/api/wifi/snapshot", {}, bio));
  EXPECT_EQ(corpsDe(r)["erreur"], "Session révoquée par le Propriétaire.");
  auto etat = banc.copieEtat();
  EXPECT_EQ(sessionsActives(etat, banc.horloge.nowMs()).size(), 2u);  // Awa, and Sans whose account is back

  // Sign-out: always 200, with or without a match; writes the state file.
  std::filesystem::remove(banc.dossierPaquet() / "wifi_state.json");
  // An empty token, an unknown one, and Awa's all get 200 with ok true; only Awa's session is
  // revoked.
  for (const std::string& j : {std::string(), std::string("rien"), awa}) {
    auto sortie = banc.appeler(requete("POST", "/api/wifi/logout", {}, j));
    EXPECT_EQ(sortie.status, 200);
    EXPECT_EQ(corpsDe(sortie), (Json{{"ok", true}}));
  }
  EXPECT_TRUE(std::filesystem::exists(banc.dossierPaquet() / "wifi_state.json"));
  EXPECT_EQ(corpsDe(banc.appeler(requete("GET", "/api/wifi/snapshot", {}, awa)))["erreur"],
            "Session révoquée par le Propriétaire.");
}

TEST_F(Connexion, SessionsPerimeesRetireesEtNombreParCompteBorne) {
  auto snapshot = [&](const std::string& jeton) {
    return banc.appeler(requete("GET", "/api/wifi/snapshot", {}, jeton));
  };
  auto nombre = [&](const char* compteId) {
    std::size_t n = 0;
    for (const Json& s : banc.copieEtat().sessions) n += s.value("compte_id", "") == compteId;
    return n;
  };
  // Gone idle, then signed out: both stay long enough to be told why, then go at the next sign-in.
  std::string endormie = connecter("awa", "pin-c1", {{"mot_de_passe_hash_hex", "mdp-c1"}});
  std::string sortie = connecter("awa", "pin-c1", {{"mot_de_passe_hash_hex", "mdp-c1"}});
  banc.appeler(requete("POST", "/api/wifi/logout", {}, sortie));
  connecter("awa", "pin-c1", {{"mot_de_passe_hash_hex", "mdp-c1"}});
  // The signed-out session still counts among the three, so a later request can be told it was
  // revoked.
  EXPECT_EQ(nombre("c1"), 3u);
  EXPECT_EQ(corpsDe(snapshot(sortie))["erreur"], "Session révoquée par le Propriétaire.");
  banc.horloge.avancer(300001);
  // After 300001 ms all three earlier sessions are idle; this sign-in removes them, leaving only
  // the new one.
  connecter("awa", "pin-c1", {{"mot_de_passe_hash_hex", "mdp-c1"}});
  EXPECT_EQ(nombre("c1"), 1u);
  EXPECT_EQ(corpsDe(snapshot(endormie))["erreur"], "Session inconnue ou expirée.");

  // One account signing in again and again keeps at most its last ten sessions; others are untouched.
  std::string autre = connecter("bio", "pin-c2");
  std::vector<std::string> jetons;
  // Thirty sign-ins 10 ms apart: the cap keeps the last ten, tokens 20 to 29, so token 19 is
  // refused and Bio's session stays.
  for (int i = 0; i < 30; ++i) {
    banc.horloge.avancer(10);
    jetons.push_back(connecter("awa", "pin-c1", {{"mot_de_passe_hash_hex", "mdp-c1"}}));
  }
  EXPECT_EQ(nombre("c1"), kSessionsParCompteMax);
  EXPECT_EQ(snapshot(jetons[19]).status, 401);
  EXPECT_EQ(snapshot(jetons[20]).status, 200);
  EXPECT_EQ(snapshot(jetons[29]).status, 200);
  EXPECT_EQ(snapshot(autre).status, 200);
  auto fichier = Json::parse(*talvor::plateforme::readWholeFile(banc.dossierPaquet() / "wifi_state.json"));
  // The file holds Awa's ten sessions plus Bio's one.
  EXPECT_EQ(fichier["sessions"].size(), kSessionsParCompteMax + 1);
}

TEST_F(Connexion, EchecsRepetesRalentisParCompteEtParSource) {
  // Four distinct source addresses, each held in host byte order as a 32-bit value.
  constexpr std::uint32_t kA = 0x0A000002, kB = 0x0A000003, kC = 0x0A000004, kD = 0x0A000005;
  auto appel = [&](const char* chemin, Json corps, std::uint32_t source) {
    HttpRequest r = requete("POST", chemin, corps.dump());
    r.sourceIpv4 = source;
    return banc.appeler(r);
  };
  auto connexion = [&](const char* identifiant, const char* pin, std::uint32_t source) {
    return appel("/api/wifi/login", {{"identifiant", identifiant}, {"pin_hash_hex", pin}}, source);
  };
  auto tropDeTentatives = [](int secondes) {
    return Json{{"ok", false}, {"erreur", "Trop de tentatives : réessayez dans " + std::to_string(secondes) + " s."}};
  };
  // Five misses on Bio from A: Bio's right PIN is then not checked for a second, from any source,
  // and the answer says so (not that the PIN is wrong).
  for (int i = 0; i < 5; ++i) {
    auto r = connexion("bio", "faux", kA);
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(corpsDe(r), (Json{{"ok", false}, {"erreur", "Code PIN incorrect."}}));
  }
  struct Cas {
    const char* nom;
    const char* identifiant;
    const char* pin;
    std::uint32_t source;
    std::int64_t attente;
    int statut;
  } cas[] = {
      {"compte freine, autre source", "bio", "pin-c2", kB, 0, 429},
      {"source freinee, autre compte", "sans", "pin-c4", kA, 0, 429},
      {"attente entamee, arrondie a la seconde", "bio", "pin-c2", kB, 400, 429},
      {"ni compte ni source freines", "sans", "pin-c4", kB, 0, 200},
      {"attente ecoulee", "bio", "pin-c2", kB, 600, 200},
  };
  for (const auto& c : cas) {
    banc.horloge.avancer(c.attente);
    auto r = connexion(c.identifiant, c.pin, c.source);
    EXPECT_EQ(r.status, c.statut) << c.nom;
    if (c.statut == 429) {
      EXPECT_EQ(corpsDe(r), tropDeTentatives(1)) << c.nom;
    }
  }
  // Each further miss doubles the wait: 2 s after the sixth (attempts made while waiting do not count).
  const Json awa = {{"identifiant", "awa"}, {"pin_hash_hex", "pin-c1"}, {"mot_de_passe_hash_hex", "mdp-c1"}};
  // Misses six to eight arrive during the 1 s wait and are not counted; after 1000 ms the next
  // miss is the sixth counted one, doubling the wait to 2 s for Awa from any source.
  for (int i = 0; i < 8; ++i) connexion("awa", "faux", kC);
  banc.horloge.avancer(1000);
  connexion("awa", "faux", kC);
  auto attente = appel("/api/wifi/login", awa, kB);
  EXPECT_EQ(attente.status, 429);
  EXPECT_EQ(corpsDe(attente), tropDeTentatives(2));
  banc.horloge.avancer(1000);
  EXPECT_EQ(corpsDe(appel("/api/wifi/login", awa, kB)), tropDeTentatives(1));
  banc.horloge.avancer(1000);
  EXPECT_EQ(appel("/api/wifi/login", awa, kB).status, 200);

  // Join codes: five misses from a source, then even the right code is not looked up from it, and
  // the answer tells the wait rather than calling the code unknown.
  const Json introuvable = {{"ok", false}, {"erreur", "Code d'invitation introuvable sur l'appareil maître."}};
  // Join misses are counted per source: after five from D even a valid code is refused there,
  // while the same code from A is still accepted.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(corpsDe(appel("/api/wifi/rejoindre", {{"code", "000000"}}, kD)), introuvable);
  auto r = appel("/api/wifi/rejoindre", {{"code", "222222"}}, kD);
  EXPECT_EQ(r.status, 429);
  EXPECT_EQ(corpsDe(r), tropDeTentatives(1));
  EXPECT_EQ(appel("/api/wifi/rejoindre", {{"code", "222222"}}, kA).status, 200);
}

TEST(ConnexionSansDossier, RienNEstEcrit) {
  Banc banc(false);
  banc.installer(instantaneType(banc.horloge.nowMs()));
  auto r = banc.poster("/api/wifi/login", Json{{"identifiant", "bio"}, {"pin_hash_hex", "pin-c2"}});
  EXPECT_EQ(r.status, 200);
  // With no data folder given, a successful login leaves the package folder uncreated.
  EXPECT_FALSE(std::filesystem::exists(banc.dossier.chemin / "TALVOR"));
}
