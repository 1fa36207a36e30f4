// Every API route of the sharing server, with its method and the largest body it takes: the one
// table the router and the connection's body limit read. The page keeps the same paths in
// page/team/collaborateur/routes.ts, and a test checks that the two lists agree.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sharing/http/http_request.hpp"

namespace talvor::partage {

enum class RouteWifi { Info, Sel, Connexion, Deconnexion, Rejoindre, Instantane, Changement };

// Bodies of sign-in and join: a few identifiers and hashes.
inline constexpr std::uint64_t kCorpsCourtMax = 16 * 1024;

struct RouteApi {
  RouteWifi nom;
  std::string_view methode;
  std::string_view chemin;
  std::uint64_t corpsMax;  // 0: the route takes no body, and one sent anyway is not read
};

inline constexpr std::array kRoutesWifi{
    RouteApi{RouteWifi::Info, "GET", "/api/wifi/info", 0},
    RouteApi{RouteWifi::Sel, "GET", "/api/wifi/salt", 0},
    RouteApi{RouteWifi::Connexion, "POST", "/api/wifi/login", kCorpsCourtMax},
    RouteApi{RouteWifi::Deconnexion, "POST", "/api/wifi/logout", 0},
    RouteApi{RouteWifi::Rejoindre, "POST", "/api/wifi/rejoindre", kCorpsCourtMax},
    RouteApi{RouteWifi::Instantane, "GET", "/api/wifi/snapshot", 0},
    RouteApi{RouteWifi::Changement, "POST", "/api/wifi/mutate", kMaxBody},
};

// The route named by exactly this method and path; nullptr for anything else (the page's files,
// an unknown path, or a known path asked with another method).
constexpr const RouteApi* trouverRoute(std::string_view methode, std::string_view chemin) {
  for (const RouteApi& route : kRoutesWifi)
    if (route.methode == methode && route.chemin == chemin) return &route;
  return nullptr;
}

}  // namespace talvor::partage
