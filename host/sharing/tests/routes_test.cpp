// The server's route table: the page's list of paths and the host's are the same set, and the
// table alone decides which requests may carry a body and how large.
#include "sharing/http/routes.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "sharing/http/router.hpp"

using namespace talvor::partage;

namespace {

// Every quoted '/api/wifi/…' literal of the page's route list.
std::multiset<std::string> cheminsPage() {
  // The macro names the page's route file; if it cannot be opened the text is simply empty, and
  // the test below then fails on the empty set instead of here.
  std::ifstream in(TALVOR_ROUTES_WIFI);
  std::stringstream source;
  source << in.rdbuf();
  const std::string texte = source.str();
  std::multiset<std::string> chemins;
  // Only single-quoted literals that start with /api/wifi/ count, and capture group 1 holds the
  // path without its quotes, so double-quoted or built-up paths in the page are not seen.
  const std::regex litteral(R"('(/api/wifi/[^']*)')");
  // A multiset keeps repeats, so a path written twice in the page makes the equality with the
  // host's table fail.
  for (std::sregex_iterator it(texte.begin(), texte.end(), litteral), fin; it != fin; ++it) chemins.insert((*it)[1]);
  return chemins;
}

// Comparing multisets ignores order but not counts, so each path must appear the same number of
// times on both sides.
TEST(RoutesWifi, LesCheminsSontCeuxDeLaPage) {
  const std::multiset<std::string> page = cheminsPage();
  ASSERT_FALSE(page.empty()) << "aucun chemin '/api/wifi/…' dans " << TALVOR_ROUTES_WIFI;
  std::multiset<std::string> hote;
  for (const RouteApi& route : kRoutesWifi) hote.emplace(route.chemin);
  EXPECT_EQ(hote, page);
  // Collapsing into a set and comparing sizes flags a host path listed twice, for example a set of
  // 3 against a multiset of 4.
  EXPECT_EQ(std::set<std::string>(hote.begin(), hote.end()).size(), hote.size()) << "chemin en double";
}

TEST(RoutesWifi, ChaqueRouteSeTrouveParSaMethodeEtSonChemin) {
  for (const RouteApi& route : kRoutesWifi) {
    const RouteApi* trouvee = trouverRoute(route.methode, route.chemin);
    ASSERT_NE(trouvee, nullptr) << route.chemin;
    EXPECT_EQ(trouvee->nom, route.nom) << route.chemin;
    // Any method other than GET is paired with GET, so the check assumes every route in the table
    // is GET or POST.
    const std::string_view autre = route.methode == "GET" ? "POST" : "GET";
    EXPECT_EQ(trouverRoute(autre, route.chemin), nullptr) << route.chemin;
  }
}

// corpsAdmis yields the largest body allowed, or nullopt when none may be sent; a trailing slash,
// a wrong method or a non-API path gets none, and logout takes no body though it is a POST.
TEST(RoutesWifi, CorpsAdmisSelonLaRoute) {
  struct Cas {
    std::string methode, chemin;
    std::optional<std::uint64_t> admis;
  } cas[] = {
      {"POST", "/api/wifi/mutate", kMaxBody},          {"POST", "/api/wifi/login", kCorpsCourtMax},
      {"POST", "/api/wifi/rejoindre", kCorpsCourtMax}, {"POST", "/api/wifi/logout", std::nullopt},
      {"GET", "/api/wifi/snapshot", std::nullopt},     {"GET", "/api/wifi/mutate", std::nullopt},
      {"PUT", "/api/wifi/mutate", std::nullopt},       {"POST", "/api/wifi/mutate/", std::nullopt},
      {"POST", "/index.html", std::nullopt},
  };
  for (const auto& c : cas) {
    // Only method and path are set, so the answer can depend on the route alone and not on any
    // body or declared length.
    HttpRequest requete;
    requete.method = c.methode;
    requete.path = c.chemin;
    EXPECT_EQ(corpsAdmis(requete), c.admis) << c.methode << " " << c.chemin;
  }
}

}  // namespace
