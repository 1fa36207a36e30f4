/*
 * Checks how the sharing host serves its web page. The tests cover which methods and paths get the
 * marked shell, a page file, 404 or 405, and how the dist folder on disk is used when the shell is
 * missing from the in-memory assets. They also check where the host marker is inserted and which
 * media type each extension gets. The fixture puts a shell and one script in the in-memory page
 * and writes two files with upper-case extensions under the test folder's dist directory. Each
 * test walks a table of cases and compares status, content type and body.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "assets/media_types.hpp"
#include "sharing/endpoints/page_delivery.hpp"
#include "sharing/tests/sharing_test_support.hpp"

using namespace talvor::partage;
using namespace talvor::partage::essai;

namespace {

// Each test gets a fresh Banc, so a file erased or written in one test does not reach another.
struct Front : ::testing::Test {
  void SetUp() override {
    // The shell has a </head> for the marker to go before; kIndexMarque is the expected marked
    // result.
    banc.page.fichiers["index.html"] = {"<html><head><title>T</title></head><body></body></html>",
                                        "text/html; charset=utf-8"};
    banc.page.fichiers["assets/app.js"] = {"console.log(1)", "application/javascript; charset=utf-8"};
    // The upper-case extensions show that the disk lookup and media types ignore case: Note.TXT
    // comes back as text/plain.
    std::filesystem::create_directories(banc.dossier.chemin / "dist" / "extra");
    std::ofstream(banc.dossier.chemin / "dist" / "extra" / "Note.TXT") << "disque";
    std::ofstream(banc.dossier.chemin / "dist" / "carte.PNG") << "png";
  }
  // The method defaults to GET; the cases also pass HEAD, OPTIONS and the lower-case get.
  HttpResponse get(const std::string& chemin, const std::string& methode = "GET") {
    return banc.appeler(requete(methode, chemin));
  }
  Banc banc;
};

// The shell with the host marker before </head>, expected on every route that falls back to the
// page.
const std::string kIndexMarque =
    R"(<html><head><title>T</title><meta name="talvor-wifi-host" content="1" /></head><body></body></html>)";

}  // namespace

// Paths whose last segment has no dot are page routes and get the marked shell. Paths with a dot
// are looked up as files, and those that climb with .. or an encoded slash get 404. Only GET, HEAD
// and OPTIONS are accepted, compared case-sensitively, and OPTIONS answers 204 with an empty body
// on any path.
TEST_F(Front, RoutageEtLivraisonDeLaPage) {
  struct Cas {
    // The rejoindre-equipe-bis case shows the join prefix is removed only as a whole segment: the
    // asset is not found, and the unmarked shell fallback comes back.
    std::string methode, chemin;
    int statut;
    std::string type, corps;
  } cas[] = {
      {"GET", "/", 200, "text/html; charset=utf-8", kIndexMarque},
      {"HEAD", "/", 200, "text/html; charset=utf-8", kIndexMarque},  // the body is sent for HEAD too
      {"GET", "/rejoindre-equipe", 200, "text/html; charset=utf-8", kIndexMarque},
      {"GET", "/rejoindre-equipe/123456", 200, "text/html; charset=utf-8", kIndexMarque},
      {"GET", "/rejoindre-equipe/", 200, "text/html; charset=utf-8", kIndexMarque},
      // The page's files as its relative addresses name them from a join address with a slash.
      {"GET", "/rejoindre-equipe/assets/app.js", 200, "application/javascript; charset=utf-8", "console.log(1)"},
      {"GET", "/rejoindre-equipe/../secret.txt", 404, "text/plain", "Not Found"},
      {"GET", "/rejoindre-equipe-bis/assets/app.js", 200, "text/html; charset=utf-8",
       "<html><head><title>T</title></head><body></body></html>"},
      {"GET", "/equipe/membres", 200, "text/html; charset=utf-8", kIndexMarque},
      {"GET", "/a/../b", 200, "text/html; charset=utf-8", kIndexMarque},  // ".." but no "." in the last segment
      {"GET", "/api/wifi/login", 200, "text/html; charset=utf-8", kIndexMarque},
      {"GET", "/Api/wifi/info", 200, "text/html; charset=utf-8", kIndexMarque},  // paths are case-sensitive
      {"GET", "/assets/app.js", 200, "application/javascript; charset=utf-8", "console.log(1)"},
      // Unknown file: the asset lookup's own fall-back, the shell, served as a file without the marker.
      {"GET", "/inconnu.css", 200, "text/html; charset=utf-8",
       "<html><head><title>T</title></head><body></body></html>"},
      {"GET", "/../secret.txt", 404, "text/plain", "Not Found"},
      {"GET", "/a/..%2Fb.js", 404, "text/plain", "Not Found"},
      {"OPTIONS", "/api/wifi/mutate", 204, "text/plain", ""},
      {"OPTIONS", "/nimporte", 204, "text/plain", ""},
      {"PUT", "/api/wifi/mutate", 405, "text/plain", "Method Not Allowed"},
      {"POST", "/", 405, "text/plain", "Method Not Allowed"},
      {"POST", "/api/wifi/snapshot", 405, "text/plain", "Method Not Allowed"},
      {"get", "/", 405, "text/plain", "Method Not Allowed"},
      {"DELETE", "/x.js", 405, "text/plain", "Method Not Allowed"},
  };
  for (const auto& c : cas) {
    auto r = get(c.chemin, c.methode);
    EXPECT_EQ(r.status, c.statut) << c.methode << " " << c.chemin;
    EXPECT_EQ(r.contentType, c.type) << c.methode << " " << c.chemin;
    EXPECT_EQ(r.body, c.corps) << c.methode << " " << c.chemin;
  }
}

// With index.html absent, assets still in memory are served first and other files come from dist
// on disk, also through the join prefix or a doubled slash. Page routes then answer 404 naming the
// missing shell.
TEST_F(Front, RepliSurLeDossierDistEtIndexAbsent) {
  // Without the shell in the assets, the lookup yields nothing and the disk copy is tried.
  banc.page.fichiers.erase("index.html");
  struct Cas {
    std::string chemin;
    int statut;
    std::string type, corps;
  } cas[] = {
      {"/extra/Note.TXT", 200, "text/plain; charset=utf-8", "disque"},
      {"/rejoindre-equipe/extra/Note.TXT", 200, "text/plain; charset=utf-8", "disque"},
      {"//carte.PNG", 200, "image/png", "png"},
      {"/assets/app.js", 200, "application/javascript; charset=utf-8", "console.log(1)"},
      {"/absent.js", 404, "text/plain", "Not Found"},
      {"/extra%00.png", 404, "text/plain", "Not Found"},
      {"/", 404, "text/plain", "index.html introuvable"},
      {"/membres", 404, "text/plain", "index.html introuvable"},
  };
  for (const auto& c : cas) {
    // The %-marked case is sent as a path holding a real NUL byte; the explicit length 11 keeps
    // the NUL in the string, and the host answers 404.
    auto r = get(c.chemin.find('%') == std::string::npos ? c.chemin : std::string("/extra\0.png", 11));
    EXPECT_EQ(r.status, c.statut) << c.chemin;
    EXPECT_EQ(r.contentType, c.type) << c.chemin;
    EXPECT_EQ(r.body, c.corps) << c.chemin;
  }
}

// marquerDocument inserts the marker before every </head>, whatever its case, and prepends it when
// there is none.
TEST(LivraisonPage, MarqueurEtTypesParExtension) {
  // The marker length is pinned at 44 bytes.
  EXPECT_EQ(kMarqueurHote.size(), 44u);
  EXPECT_EQ(marquerDocument("<p>sans tete</p>"), std::string(kMarqueurHote) + "<p>sans tete</p>");
  EXPECT_EQ(marquerDocument("a</head>b</head>"),
            "a" + std::string(kMarqueurHote) + "</head>b" + std::string(kMarqueurHote) + "</head>");
  EXPECT_EQ(marquerDocument("</HEAD>"), std::string(kMarqueurHote) + "</HEAD>");
  // Media types follow the text after the last dot whatever its case: .js alone is JavaScript,
  // while x., with nothing after the dot, falls to application/octet-stream.
  struct Cas {
    const char* nom;
    const char* type;
  } cas[] = {{"a.html", "text/html; charset=utf-8"},
             {"a.JS", "text/javascript; charset=utf-8"},
             {"a.mjs", "text/javascript; charset=utf-8"},
             {"a.css", "text/css; charset=utf-8"},
             {"a.svg", "image/svg+xml"},
             {"a.png", "image/png"},
             {"a.jpg", "image/jpeg"},
             {"a.JPEG", "image/jpeg"},
             {"a.json", "application/json; charset=utf-8"},
             {"a.woff2", "font/woff2"},
             {"a.ico", "image/x-icon"},
             {"a.ttf", "font/ttf"},
             {".js", "text/javascript; charset=utf-8"},
             {"x.", "application/octet-stream"}};
  for (const auto& c : cas) EXPECT_EQ(talvor::mediaTypeForPath(c.nom), c.type) << c.nom;
}
