/*
 * Checks how the sharing server reads HTTP requests and writes response heads, plus the UTF-8 text
 * helpers they rely on. parseRequestHead handles the request line and the headers. parseRequest
 * and RequestReader add the body, the head-size limit and feeding in pieces. Most tests loop over
 * a table of input and expected result, and print the input when a case fails.
 */
#include "sharing/http/http_request.hpp"

#include <gtest/gtest.h>

#include <string>

#include "sharing/http/http_response.hpp"
#include "sharing/text.hpp"
#include "text/constant_time.hpp"

using namespace talvor::partage;

namespace {

// Puts the given header lines after a fixed request line and adds the blank line that ends the
// head, so each case lists only its headers.
std::string tete(const std::string& lignes) { return "GET / HTTP/1.1\r\n" + lignes + "\r\n"; }

}  // namespace

// The cases show the rules: the scheme word matches "Bearer" and "bearer" but not "BEARER", and
// the token is trimmed. The header name ignores case. A later bearer header replaces an earlier
// one, a later non-bearer header does not, and a bare "Bearer" gives an empty token.
TEST(LectureRequete, JetonBearerSelonLaFormeDeLEntete) {
  struct Cas {
    std::string entetes;
    std::string jeton;
  } cas[] = {
      {"Authorization: Bearer  abc \r\n", "abc"},
      {"Authorization: bearer  abc \r\n", "abc"},
      {"authorization:Bearer x\r\n", "x"},
      {"Authorization: BEARER abc\r\n", ""},
      {"Authorization: Basic abc\r\n", ""},
      {"Authorization: Bearer\r\n", ""},
      {"Authorization: Bearer a\r\nAuthorization: Basic z\r\n", "a"},  // a later non-bearer keeps it
      {"Authorization: Bearer a\r\nAUTHORIZATION: Bearer b\r\n", "b"},
      {"X-Autre: Bearer a\r\n", ""},
  };
  for (const auto& c : cas) {
    auto r = parseRequestHead(tete(c.entetes));
    ASSERT_TRUE(r) << c.entetes;
    EXPECT_EQ(r->bearer, c.jeton) << c.entetes;
  }
}

// A leading "+" and surrounding spaces are accepted; any other non-digit gives 0. Values from
// 4194305 up to 18446744073709551615 are clamped to 4194304, while a value that overflows 64 bits
// gives 0 instead.
TEST(LectureRequete, LongueurDeContenuEtSesCasEtranges) {
  struct Cas {
    const char* valeur;
    std::uint64_t attendu;
  } cas[] = {
      {"12", 12},
      {"+12", 12},
      {" 12 ", 12},
      {"-5", 0},
      {"12a", 0},
      {"+", 0},
      {"", 0},
      {"-0", 0},
      {"10000000", 4194304},
      {"4194304", 4194304},
      {"4194305", 4194304},
      {"18446744073709551615", 4194304},
      {"18446744073709551616", 0},  // beyond 64 bits
      {"1 2", 0},
      {"0x10", 0},
  };
  for (const auto& c : cas) EXPECT_EQ(parseContentLength(c.valeur), c.attendu) << c.valeur;
  // With two Content-Length headers in any case, the later one wins: 5 then 7 gives 7.
  auto r = parseRequestHead(tete("Content-Length: 5\r\ncontent-length: 7\r\n"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->contentLength, 7u);
}

// Only the path is percent-decoded, with "+" also turned into a space and "%2F" into "/". Bad
// escapes such as "%zz" or a trailing "%4" stay as written, and an invalid byte like %FF becomes
// U+FFFD. The query is kept raw from the first "?", and the method keeps its case. A line with no
// path is rejected.
TEST(LectureRequete, LigneDeRequeteCheminEtRequete) {
  struct Cas {
    std::string premiereLigne;
    bool valide;
    std::string methode, chemin, requete;
  } cas[] = {
      {"GET /rejoindre-equipe?invite=123456 HTTP/1.1", true, "GET", "/rejoindre-equipe", "invite=123456"},
      {"get /a%20b+c?x=%41 HTTP/1.1", true, "get", "/a b c", "x=%41"},
      {"POST   /api/wifi/login", true, "POST", "/api/wifi/login", ""},
      {"GET /a%2Fb%2e%2E/x.js?q?r", true, "GET", "/a/b../x.js", "q?r"},
      {"GET /%zz%4", true, "GET", "/%zz%4", ""},
      {"GET /%C3%A9t%C3%A9", true, "GET", "/\xC3\xA9t\xC3\xA9", ""},
      {"GET /%FF", true, "GET", "/\xEF\xBF\xBD", ""},
      {"GET", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const auto& c : cas) {
    auto r = parseRequestHead(c.premiereLigne + "\r\nHost: x\r\n\r\n");
    ASSERT_EQ(r.has_value(), c.valide) << c.premiereLigne;
    if (!r) continue;
    EXPECT_EQ(r->method, c.methode);
    EXPECT_EQ(r->path, c.chemin);
    EXPECT_EQ(r->query, c.requete);
  }
}

TEST(LectureRequete, LecteurCorpsTeteLimiteEtFinDeFlux) {
  // Body read to its length, extra bytes cut; a body cut short is passed on.
  auto r = parseRequest("POST /x HTTP/1.1\r\nContent-Length: 4\r\n\r\nabcdef");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "abcd");
  r = parseRequest("POST /x HTTP/1.1\r\nContent-Length: 40\r\n\r\nabc");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "abc");
  // A head that never ends gets no answer; neither does one over the limit.
  EXPECT_FALSE(parseRequest("GET / HTTP/1.1\r\nHost: x\r\n"));
  EXPECT_FALSE(parseRequest("GET / HTTP/1.1\r\nX: " + std::string(70000, 'a') + "\r\n\r\n"));
  // The chunk that crosses the limit may still complete the head.
  std::string presque = "GET / HTTP/1.1\r\nX: " + std::string(65535 - 19 - 10, 'a');
  RequestReader lecteur;
  lecteur.feed(presque);
  EXPECT_EQ(lecteur.state(), ReadState::NeedMore);
  lecteur.feed(std::string(100, 'b') + "\r\n\r\n");
  EXPECT_EQ(lecteur.state(), ReadState::Complete);
  // Over the limit without the end of head: abandoned before the next read.
  RequestReader trop;
  // 65536 bytes with no end of head are over the limit and abandoned at once.
  trop.feed(std::string(65536, 'a'));
  EXPECT_EQ(trop.state(), ReadState::Abandon);
  // Head split across reads, CRLFCRLF split too.
  RequestReader morceaux;
  for (std::string m : {"GET /a HTTP/1.1\r", "\n\r", "\n"}) morceaux.feed(m);
  EXPECT_EQ(morceaux.state(), ReadState::Complete);
  EXPECT_EQ(morceaux.request().path, "/a");
  // A read that returns nothing before the head ends: no answer.
  RequestReader vide;
  // An empty read stands for the end of the stream.
  EXPECT_EQ(vide.feed(""), ReadState::Abandon);
}

TEST(TexteUtf8, ReparationCasseEtEspaces) {
  // A truncated sequence becomes one U+FFFD and the byte after it is kept. An encoded surrogate
  // (ED A0 80) becomes one replacement per byte.
  EXPECT_EQ(utf8Lossy("a\xC3(b"), "a\xEF\xBF\xBD(b");
  EXPECT_EQ(utf8Lossy("\xF0\x9F\x98"), "\xEF\xBF\xBD");
  EXPECT_EQ(utf8Lossy("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  // toLower also lowers "É". trim removes a no-break space, and firstChars counts characters, not
  // bytes.
  EXPECT_EQ(toLower("Éric.MBA"), "éric.mba");
  EXPECT_EQ(trim("\xC2\xA0 awa \t"), "awa");
  EXPECT_EQ(firstChars("ééé", 2), "éé");
  EXPECT_TRUE(talvor::texte::equalConstantTime("abc", "abc"));
  EXPECT_FALSE(talvor::texte::equalConstantTime("abc", "abd"));
  // A length mismatch compares unequal.
  EXPECT_FALSE(talvor::texte::equalConstantTime("abc", "abcd"));
}

TEST(ReponseHttp, TeteExacte) {
  HttpResponse r{204, "text/plain", ""};
  // Every head carries Cache-Control: no-store and Connection: close.
  EXPECT_EQ(responseHead(r),
            "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0\r\nCache-Control: "
            "no-store\r\nConnection: close\r\n\r\n");
  struct Cas {
    int statut;
    const char* raison;
  } cas[] = {{200, "OK"},
             {204, "No Content"},
             {400, "Bad Request"},
             {401, "Unauthorized"},
             {403, "Forbidden"},
             {404, "Not Found"},
             {405, "Method Not Allowed"},
             {409, "Conflict"},
             {429, "Too Many Requests"},
             {500, "Internal Server Error"},
             {418, "Internal Server Error"}};
  for (const auto& c : cas) EXPECT_EQ(reasonPhrase(c.statut), c.raison);
}
