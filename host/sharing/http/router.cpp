#include "sharing/http/router.hpp"

#include <algorithm>
#include <mutex>
#include <string>

#include "sharing/endpoints/page_delivery.hpp"
#include "sharing/endpoints/sign_in.hpp"
#include "sharing/endpoints/snapshot_read.hpp"
#include "sharing/endpoints/snapshot_relay.hpp"
#include "sharing/state/sessions.hpp"
#include "sharing/text.hpp"
#include "sharing/wifi_runtime.hpp"
#include "text/ascii.hpp"

namespace talvor::partage {

namespace {

// A missing, cut or non-JSON body reads as an empty object.
Json corpsJson(const HttpRequest& requete) {
  auto json = lireCorps(requete.body);
  return json ? std::move(*json) : Json::object();
}

bool chiffres(std::string_view s) {
  return !s.empty() && s.size() <= 5 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ipv4Litterale(std::string_view s) {
  int parties = 0;
  while (true) {
    std::size_t point = s.find('.');
    std::string_view partie = s.substr(0, point);
    if (partie.empty() || partie.size() > 3 || !chiffres(partie) || std::stoi(std::string(partie)) > 255) return false;
    ++parties;
    if (point == std::string_view::npos) break;
    s.remove_prefix(point + 1);
  }
  return parties == 4;
}

// Host header: empty (older clients), an IPv4 or bracketed IPv6 literal, or localhost; with or
// without a port.
bool hoteAdmis(std::string_view hote) {
  if (hote.empty()) return true;
  if (hote.front() == '[') {
    std::size_t fin = hote.find(']');
    if (fin == std::string_view::npos || fin == 1) return false;
    std::string_view adresse = hote.substr(1, fin - 1), reste = hote.substr(fin + 1);
    bool ipv6 = std::all_of(adresse.begin(), adresse.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
    });
    return ipv6 && (reste.empty() || (reste.front() == ':' && chiffres(reste.substr(1))));
  }
  std::size_t deuxPoints = hote.rfind(':');
  std::string_view nom = hote.substr(0, deuxPoints);
  if (deuxPoints != std::string_view::npos && !chiffres(hote.substr(deuxPoints + 1))) return false;
  return ipv4Litterale(nom) || texte::lowerAscii(nom) == "localhost";
}

template <typename Travail>
HttpResponse sousVerrou(WifiRuntime& runtime, Travail travail) {
  std::unique_lock verrou(runtime.verrou);
  ContexteEtat ctx = runtime.contexte();
  HttpResponse reponse = travail(ctx);
  const std::uint64_t revision = ctx.etat.revision;
  verrou.unlock();
  const bool ecrit = runtime.terminer(ctx);
  runtime.publierRevision(revision);
  // Kept in memory and queued whether or not the disk took it: the owner can drain it now.
  if (ctx.changementAccepte) runtime.changementAccepte(revision);
  // A change not on disk is not reported: no answer at all, so the collaborator's page keeps it
  // queued and sends it again.
  if (!ecrit && ctx.exigeDisque) return sansReponse();
  return reponse;
}

// A read with `attendre` and the current revision as `depuis` is held, outside the lock, until
// the revision moves (or the wait ends); then answered as any read, its session checked again.
HttpResponse lireInstantane(WifiRuntime& runtime, const HttpRequest& requete) {
  const std::int64_t attente = attenteDemandee(requete.query);
  std::optional<std::uint64_t> attendue;
  HttpResponse reponse = sousVerrou(runtime, [&](const ContexteEtat& ctx) {
    if (attente > 0) attendue = revisionAttendue(ctx, requete.bearer, requete.query);
    return attendue ? HttpResponse{} : repondreInstantane(ctx, requete.bearer, requete.query);
  });
  if (!attendue) return reponse;
  runtime.attendreRevision(*attendue, attente);
  return sousVerrou(runtime,
                    [&](const ContexteEtat& ctx) { return repondreInstantane(ctx, requete.bearer, requete.query); });
}

HttpResponse appelerRoute(WifiRuntime& runtime, RouteWifi route, const HttpRequest& requete) {
  switch (route) {
    case RouteWifi::Info:
      return sousVerrou(runtime, [](const ContexteEtat& ctx) { return repondreInfo(ctx.etat); });
    case RouteWifi::Sel:
      return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return repondreSel(ctx.etat, requete.query); });
    case RouteWifi::Connexion: {
      Json corps = corpsJson(requete);
      return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return connecter(ctx, corps, requete.sourceIpv4); });
    }
    case RouteWifi::Deconnexion:
      return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return deconnecter(ctx, requete.bearer); });
    case RouteWifi::Rejoindre: {
      Json corps = corpsJson(requete);
      return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return rejoindre(ctx, corps, requete.sourceIpv4); });
    }
    case RouteWifi::Instantane:
      return lireInstantane(runtime, requete);
    case RouteWifi::Changement: {
      // Only a signed-in collaborator's body is parsed.
      HttpResponse refus = sousVerrou(runtime, [&](const ContexteEtat& ctx) {
        auto auth = authentifier(ctx.etat, requete.bearer, ctx.maintenant);
        return auth.compte ? HttpResponse{} : reponseErreur(401, auth.erreur);
      });
      if (refus.status != 200) return refus;
      Json corps = corpsJson(requete);
      return sousVerrou(runtime, [&](const ContexteEtat& ctx) { return muter(ctx, corps, requete.bearer); });
    }
  }
  return reponseTexte(405, "Method Not Allowed");
}

}  // namespace

std::optional<std::uint64_t> corpsAdmis(const HttpRequest& requete) {
  const RouteApi* route = trouverRoute(requete.method, requete.path);
  if (!route || route->corpsMax == 0) return std::nullopt;
  return route->corpsMax;
}

HttpResponse router(WifiRuntime& runtime, const PageSource& page, const HttpRequest& requete) {
  const std::string& m = requete.method;
  const std::string& p = requete.path;
  // A page elsewhere that got a name of its own to resolve to this machine (DNS rebinding) must
  // not reach the endpoints through a victim's browser: only addresses and localhost name it.
  if (!hoteAdmis(requete.host)) return reponseErreur(403, "Adresse de l'appareil maître non reconnue.");
  if (m == "OPTIONS") return {204, "text/plain", {}};
  if (const RouteApi* route = trouverRoute(m, p)) return appelerRoute(runtime, route->nom, requete);
  if (m == "GET" || m == "HEAD") return livrerPage(p, page, runtime.options().dossierDist);
  return reponseTexte(405, "Method Not Allowed");
}

}  // namespace talvor::partage
