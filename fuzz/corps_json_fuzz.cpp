// Fuzzes the JSON bodies (and the salt query) of every endpoint of the sharing server, through its
// router, on a fresh server holding a small snapshot and one signed-in manager. The first byte
// picks the endpoint, the rest is the body. Besides crashes and sanitizer reports, it checks that
// every answer is one of the server's statuses with a JSON object carrying a boolean "ok", and
// that whatever the server accepted reads back: from the queue file's lines, from a snapshot
// answer and from a snapshot the owner pushes back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sharing/endpoints/owner_push.hpp"
#include "sharing/endpoints/snapshot_relay.hpp"
#include "sharing/http/router.hpp"
#include "sharing/json_fields.hpp"
#include "sharing/wifi_runtime.hpp"
#include "text/json_text.hpp"

namespace {

using namespace talvor::partage;

void exiger(bool condition) {
  if (!condition) __builtin_trap();
}

class SansPage final : public PageSource {
 public:
  std::optional<FichierPage> trouver(std::string_view) const override { return std::nullopt; }
};

class HorlogeFixe final : public talvor::plateforme::Clock {
 public:
  std::int64_t nowMs() const override { return 1780000000000; }
};

const Json& instantane() {
  static const Json j = Json::parse(R"({
    "app_nom": "TALVOR Velisa Pro", "app_version": "2.1.0", "identifiant_paquet": "com.talvor.velisa",
    "structure": {"nomOrganisme": "Groupe"},
    "comptes": [
      {"id": "c1", "identifiant": "Awa", "role": "gestionnaire", "actif": true, "sel_hex": "5e", "pin_hash_hex": "p1"},
      {"id": "c2", "identifiant": "bio", "role": "operateur", "actif": true, "sel_hex": "5e", "pin_hash_hex": "p2",
       "premier_acces": true},
      {"id": "c3", "identifiant": "lea", "role": "lecteur", "actif": false, "pin_hash_hex": "p3"}],
    "invitations": [
      {"code": "111111", "collaborateur_id": "c2", "identifiant": "bio", "statut": "active", "expire_le_ms": 0},
      {"code": "222222", "collaborateur_id": "c2", "statut": "active", "expire_le_ms": 1}],
    "tables": {"membres_groupe": [{"id": "m1", "version_enregistrement": 5, "cree_le": "2026-01-01T00:00:00.000Z"}]},
    "tombstones": []})");
  return j;
}

HttpRequest requete(std::string methode, std::string chemin, std::string corps, std::string jeton = {}) {
  HttpRequest r;
  r.method = std::move(methode);
  r.path = std::move(chemin);
  r.body = std::move(corps);
  r.contentLength = r.body.size();
  r.bearer = std::move(jeton);
  r.sourceIpv4 = 0x0A000002;
  return r;
}

void verifierReponse(const HttpResponse& r) {
  exiger(r.status == 200 || r.status == 400 || r.status == 401 || r.status == 403 || r.status == 404 ||
         r.status == 409);
  auto corps = lireJson(r.body);
  exiger(corps && corps->is_object());
  const Json* ok = champ(*corps, "ok");
  exiger((ok && ok->is_boolean()) || champ(*corps, "mode_principal"));
}

void verifierRelecture(WifiRuntime& runtime) {
  std::lock_guard verrou(runtime.verrou);
  const EtatPartage& etat = runtime.etat;
  for (const auto& m : etat.mutations) {
    auto ligne = lireJson(m.texte);
    exiger(ligne && *ligne == m.valeur);
    exiger(lireJson("{\"remise\":" + m.texte + "}").has_value());
  }
  exiger(
      lireJson(talvor::texte::compactJson(Json{{"tables", etat.tables}, {"tombstones", etat.tombstones}})).has_value());
  exiger(lireJson(talvor::texte::compactJson(etat.comptes)).has_value() &&
         lireJson(talvor::texte::compactJson(etat.invitations)).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const HorlogeFixe horloge;
  static const SansPage page;
  OptionsRuntime options;
  options.horloge = &horloge;
  options.sonde = [](std::string_view, std::uint16_t) { return std::optional<std::uint32_t>(); };
  WifiRuntime runtime(options);
  {
    std::lock_guard verrou(runtime.verrou);
    appliquerInstantane(runtime.etat, instantane());
  }
  auto connexion =
      router(runtime, page, requete("POST", "/api/wifi/login", R"({"identifiant":"awa","pin_hash_hex":"p1"})"));
  std::string jeton = lireJson(connexion.body)->value("token", "");
  exiger(!jeton.empty());

  std::string corps(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 7) {
    case 0:
      verifierReponse(router(runtime, page, requete("POST", "/api/wifi/login", corps)));
      break;
    case 1:
      verifierReponse(router(runtime, page, requete("POST", "/api/wifi/rejoindre", corps)));
      break;
    case 2:
    case 3:
      verifierReponse(router(runtime, page, requete("POST", "/api/wifi/mutate", corps, jeton)));
      break;
    case 4: {
      HttpRequest r = requete("GET", "/api/wifi/salt", {});
      r.query = corps;
      verifierReponse(router(runtime, page, r));
      break;
    }
    case 5:
      verifierReponse(router(runtime, page, requete("POST", "/api/wifi/logout", corps, jeton)));
      break;
    default: {
      // A snapshot pushed by the owner's page, then the usual reads.
      if (auto pousse = lireJson(corps)) {
        std::lock_guard verrou(runtime.verrou);
        appliquerInstantane(runtime.etat, *pousse);
      }
      verifierReponse(router(runtime, page, requete("GET", "/api/wifi/snapshot", {}, jeton)));
      verifierReponse(router(runtime, page, requete("GET", "/api/wifi/info", {})));
    }
  }
  verifierRelecture(runtime);
  // The owner's drain, then its snapshot pushed back with what it received.
  Json vidange;
  {
    std::lock_guard verrou(runtime.verrou);
    ContexteEtat ctx = runtime.contexte();
    vidange = tirerMutations(ctx);
  }
  auto relu = lireJson(talvor::texte::compactJson(vidange));
  exiger(relu.has_value());
  Json retour = instantane();
  if ((*relu)["comptes_maj"].is_array()) retour["comptes"] = (*relu)["comptes_maj"];
  if ((*relu)["invitations_maj"].is_array()) retour["invitations"] = (*relu)["invitations_maj"];
  for (const Json& m : (*relu)["mutations"])
    if (m.value("type", "") == "upsert") retour["tables"][m.value("table", "")].push_back(m["record"]);
  exiger(lireJson(talvor::texte::compactJson(retour)).has_value());
  {
    std::lock_guard verrou(runtime.verrou);
    appliquerInstantane(runtime.etat, retour);
  }
  verifierRelecture(runtime);
  return 0;
}
