// Test helpers for the sharing server: a settable clock, a temporary folder, an in-memory page,
// and requests handed straight to the router.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/clock.hpp"
#include "sharing/endpoints/owner_push.hpp"
#include "sharing/endpoints/page_source.hpp"
#include "sharing/endpoints/snapshot_relay.hpp"
#include "sharing/http/http_request.hpp"
#include "sharing/http/http_response.hpp"
#include "sharing/http/router.hpp"
#include "sharing/wifi_runtime.hpp"

namespace talvor::partage::essai {

// Starting time of every settable clock, in milliseconds; session timestamps in the tests are
// compared against it.
inline constexpr std::int64_t kDebut = 1780000000000;  // 2026-05-28T20:26:40.000Z

// Time moves only when a test calls avancer; the atomic keeps concurrent reads and writes of the
// value from racing.
class HorlogeReglable final : public plateforme::Clock {
 public:
  std::int64_t nowMs() const override { return ms.load(); }
  // The delta is added as given, so a negative value moves the clock back.
  void avancer(std::int64_t delta) { ms += delta; }
  std::atomic<std::int64_t> ms{kDebut};
};

// Makes a fresh folder under the system temporary directory and deletes it with all its contents
// when the object goes away.
class DossierTemporaire {
 public:
  DossierTemporaire() {
    std::random_device alea;
    // The random suffix keeps runs apart; create_directories does not fail on an existing folder,
    // so a repeated number would share one.
    chemin = std::filesystem::temp_directory_path() / ("talvor-partage-essai-" + std::to_string(alea()));
    std::filesystem::create_directories(chemin);
  }
  ~DossierTemporaire() {
    // Removal errors go into ec instead of throwing, which keeps the destructor from throwing
    // during test teardown.
    std::error_code ec;
    std::filesystem::remove_all(chemin, ec);
  }
  std::filesystem::path chemin;
};

class PageEnMemoire final : public PageSource {
 public:
  std::optional<FichierPage> trouver(std::string_view chemin) const override {
    std::string c(chemin);
    // Tries, in order, the exact path, path + ".html", path + "/index.html", then "index.html"; so
    // "aide" checks "aide", "aide.html", "aide/index.html", and any unmatched path falls back to
    // index.html if it exists.
    for (const std::string& essai : {c, c + ".html", c + "/index.html", std::string("index.html")}) {
      auto it = fichiers.find(essai);
      if (it != fichiers.end()) return it->second;
    }
    return std::nullopt;
  }
  std::map<std::string, FichierPage> fichiers;
};

inline HttpRequest requete(std::string methode, std::string chemin, std::string corps = {}, std::string jeton = {},
                           std::string query = {}) {
  HttpRequest r;
  r.method = std::move(methode);
  r.path = std::move(chemin);
  r.body = std::move(corps);
  // contentLength is taken from the body so the declared length and the body always agree; the
  // source address keeps its default.
  r.contentLength = r.body.size();
  r.bearer = std::move(jeton);
  r.query = std::move(query);
  return r;
}

// Json::parse throws on a body that is not JSON, which fails the calling test.
inline Json corpsDe(const HttpResponse& r) { return Json::parse(r.body); }

// A runtime on a settable clock, its files in a temporary folder, probes that never leave the host.
struct Banc {
  // runtime is declared last, so horloge and dossier are already built when options() takes the
  // clock's address and the folder path.
  explicit Banc(bool avecDossier = true) : runtime(options(avecDossier)) {}

  OptionsRuntime options(bool avecDossier) {
    OptionsRuntime o;
    o.horloge = &horloge;
    // Without a folder the data directory keeps its default value; the dist directory is set in
    // both cases.
    if (avecDossier) o.dossierDonneesLocales = dossier.chemin;
    // The probe answers empty for every host and port.
    o.sonde = [](std::string_view, std::uint16_t) { return std::optional<std::uint32_t>(); };
    o.dossierDist = dossier.chemin / "dist";
    return o;
  }

  // Requests go through the same router function as the server, with this bench's in-memory page.
  HttpResponse appeler(const HttpRequest& r) { return router(runtime, page, r); }
  HttpResponse poster(const std::string& chemin, const Json& corps, const std::string& jeton = {}) {
    return appeler(requete("POST", chemin, corps.dump(), jeton));
  }
  void installer(const Json& instantane) {
    // Holds the runtime's own lock so the install does not interleave with requests being handled.
    std::lock_guard verrou(runtime.verrou);
    appliquerInstantane(runtime.etat, instantane);
  }
  EtatPartage copieEtat() {
    std::lock_guard verrou(runtime.verrou);
    // Returns a copy, so tests inspect the state after the lock is released.
    return runtime.etat;
  }
  // The default package name is the identifiant_paquet of instantaneType, matching where the
  // runtime writes its state file.
  std::filesystem::path dossierPaquet(const std::string& nom = "com.talvor.velisa") const {
    return dossier.chemin / "TALVOR" / nom;
  }

  HorlogeReglable horloge;
  DossierTemporaire dossier;
  PageEnMemoire page;
  WifiRuntime runtime;
};

// An owner's snapshot with one account of each kind and one invitation of each status.
inline Json instantaneType(std::int64_t maintenant) {
  auto compte = [](const char* id, const char* identifiant, Json role, bool actif) {
    Json c = {{"id", id},
              {"identifiant", identifiant},
              {"nom_complet", std::string("Nom ") + identifiant},
              {"actif", actif},
              {"sel_hex", "5e15"},
              {"pin_hash_hex", std::string("pin-") + id},
              {"premier_acces", false}};
    // A null role leaves the key out entirely, giving an account with no role.
    if (!role.is_null()) c["role"] = role;
    return c;
  };
  Json comptes = Json::array({compte("c1", "Awa", "gestionnaire", true), compte("c2", "Bio", "operateur", true),
                              compte("c3", "Lea", "lecteur", true), compte("c4", "Sans", nullptr, true),
                              compte("c5", "Neuf", "operateur", true), compte("c6", "Parti", "operateur", false)});
  // Only c1 (Awa) has a password hash, and only c5 (Neuf) is marked as first access.
  comptes[0]["mot_de_passe_hash_hex"] = "mdp-c1";
  comptes[4]["premier_acces"] = true;
  auto invitation = [&](const char* code, const char* collaborateur, const char* statut, std::int64_t expire) {
    return Json{{"code", code},
                {"collaborateur_id", collaborateur},
                {"identifiant", ""},
                {"statut", statut},
                {"expire_le_ms", expire}};
  };
  // 900000 ms is 15 minutes after the given time.
  std::int64_t plus15 = maintenant + 900000;
  // 555555 expired one millisecond ago, 666666 points to no account, 777777 to the inactive c6,
  // and 888888 has an expiry of 0.
  Json invitations = Json::array(
      {invitation("111111", "c5", "active", plus15), invitation("222222", "c2", "reservee", plus15),
       invitation("333333", "c2", "consommee", plus15), invitation("444444", "c2", "annulee", plus15),
       invitation("555555", "c2", "active", maintenant - 1), invitation("666666", "inconnu", "active", plus15),
       invitation("777777", "c6", "active", plus15), invitation("888888", "c2", "active", 0)});
  return Json{{"app_nom", "TALVOR Velisa Pro"},
              {"app_version", "2.1.0"},
              {"identifiant_paquet", "com.talvor.velisa"},
              {"structure", {{"nomOrganisme", "Église de la Grâce"}}},
              {"comptes", comptes},
              {"invitations", invitations},
              {"tables",
               {{"membres_groupe", Json::array({{{"id", "m1"},
                                                 {"nom", "Kouassi"},
                                                 {"version_enregistrement", 5},
                                                 {"cree_le", "2026-01-01T00:00:00.000Z"}}})},
                {"caisse_velisa", Json::array()}}},
              {"tombstones", Json::array()}};
}

}  // namespace talvor::partage::essai
