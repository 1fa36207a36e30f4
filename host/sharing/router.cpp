/*
 * Dispatches a parsed request by exact method and path. Each API route runs its handler inside
 * sousVerrou. Any other GET or HEAD goes to page delivery without the lock, and other methods get
 * 405. Bodies are parsed before the lock is taken, so parsing never delays other requests.
 */
#include "router.hpp"

#include <mutex>

#include "page_delivery.hpp"
#include "sign_in.hpp"
#include "snapshot_relay.hpp"
#include "wifi_runtime.hpp"

namespace talvor::partage {

namespace {

// A missing, cut or non-JSON body reads as an empty object.
Json corpsJson(const HttpRequest& requete) {
  // Any failure, whether the body is missing, cut short or not JSON, gives the same empty object,
  // so handlers only see absent fields.
  auto json = lireJson(requete.body);
  return json ? std::move(*json) : Json::object();
}

template <typename Travail>
HttpResponse sousVerrou(WifiRuntime& runtime, Travail travail) {
  // The context is taken under the lock, and terminer runs only after the unlock, so the lock is
  // never held through it.
  std::unique_lock verrou(runtime.verrou);
  ContexteEtat ctx = runtime.contexte();
  HttpResponse reponse = travail(ctx);
  verrou.unlock();
  runtime.terminer(ctx);
  return reponse;
}

}  // namespace

HttpResponse router(WifiRuntime& runtime, const PageSource& page, const HttpRequest& requete) {
  const std::string& m = requete.method;
  const std::string& p = requete.path;
  // Every OPTIONS request, on any path, gets 204 with an empty body.
  if (m == "OPTIONS") return {204, "text/plain", {}};
  if (m == "GET" && p == "/api/wifi/info")
    return sousVerrou(runtime, [](const ContexteEtat& ctx) { return repondreInfo(ctx.etat); });
  if (m == "GET" && p == "/api/wifi/salt")
    return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return repondreSel(ctx.etat, requete.query); });
  if (m == "POST" && p == "/api/wifi/login") {
    Json corps = corpsJson(requete);
    return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return connecter(ctx, corps); });
  }
  if (m == "POST" && p == "/api/wifi/logout")
    return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return deconnecter(ctx, requete.bearer); });
  if (m == "POST" && p == "/api/wifi/rejoindre") {
    Json corps = corpsJson(requete);
    return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return rejoindre(ctx, corps); });
  }
  if (m == "GET" && p == "/api/wifi/snapshot")
    return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return repondreInstantane(ctx, requete.bearer); });
  if (m == "POST" && p == "/api/wifi/mutate") {
    Json corps = corpsJson(requete);
    return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return muter(ctx, corps, requete.bearer); });
  }
  // Unknown /api paths and known paths asked with GET also fall through to page delivery.
  if (m == "GET" || m == "HEAD") return livrerPage(p, page, runtime.options().dossierDist);
  return reponseTexte(405, "Method Not Allowed");
}

}  // namespace talvor::partage
