/*
 * Tests PageAssets, which serves page files from a table of brotli-compressed entries, along with
 * the media-type and security-policy helpers. Table compresses each text with the real encoder and
 * owns the bytes. entries() hands out views into those bytes, so a Table must outlive any
 * PageAssets built from it. The lookup tests check which stored path answers a request and how
 * many misses reach the log callback; the others check decompression failures, directive order,
 * inline-script digests, and that the page's meta policy matches the header.
 */
#include "assets/page_assets.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/content_security_policy.hpp"
#include "assets/media_types.hpp"

namespace {

using talvor::EmbeddedAsset;
using talvor::PageAssets;

// A small asset table built the way the packer builds it: real brotli streams.
class Table {
 public:
  void add(std::string path, std::string content) {
    // Sized for the encoder's worst case plus some slack. size goes in as the buffer's capacity
    // and comes back as the compressed length, and out is then cut to that length.
    std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(content.size()) + 16);
    std::size_t size = out.size();
    EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                                      reinterpret_cast<const std::uint8_t*>(content.data()), &size, out.data()));
    out.resize(size);
    paths_.push_back(std::move(path));
    data_.push_back(std::move(out));
  }
  // Stores the bytes unchanged, so a test can supply a stream that is not valid brotli.
  void addRaw(std::string path, std::vector<std::uint8_t> bytes) {
    paths_.push_back(std::move(path));
    data_.push_back(std::move(bytes));
  }
  std::vector<EmbeddedAsset> entries() const {
    std::vector<EmbeddedAsset> e;
    // Each entry points into the strings and buffers this Table holds.
    for (std::size_t i = 0; i < paths_.size(); ++i) e.push_back({paths_[i], data_[i].data(), data_[i].size()});
    return e;
  }

 private:
  // A deque keeps its elements at the same address when push_back adds more, so views taken after
  // earlier adds still point at live data.
  std::deque<std::string> paths_;
  std::deque<std::vector<std::uint8_t>> data_;
};

// /about and /about.html both exist to show that an exact name beats the .html try. /aide.html and
// /aide/index.html both exist to show that .html is tried before /index.html.
Table sampleTable() {
  Table t;
  t.add("/index.html", "<!doctype html><title>coquille</title>");
  t.add("/about.html", "about-html");
  t.add("/about", "about-sans-extension");
  t.add("/aide.html", "aide-html");
  t.add("/docs/index.html", "docs-index");
  t.add("/icones/accueil.svg", "<svg/>");
  t.add("/assets/index-AXjeAxqw.js", "console.log(1)");
  t.add("/a b.txt", "espace");
  t.add("/aide/index.html", "aide-dossier");
  return t;
}

TEST(PageAssets, LookupFallsBackInOrderAndLogsEachMiss) {
  Table t = sampleTable();
  auto entries = t.entries();
  std::vector<std::string> log;
  PageAssets assets(entries, [&](std::string_view line) { log.emplace_back(line); });

  struct Case {
    const char* request;
    const char* servedPath;
    std::size_t misses;
  };
  // The misses trace the fallback order: the path as given, then with .html, then with
  // /index.html, and finally the root page. Each failed try logs one line, so /docs costs 2 misses
  // and /inconnu/chemin costs 3.
  const Case cases[] = {
      {"/", "/index.html", 0},
      {"", "/index.html", 0},
      {"/index.html", "/index.html", 0},
      {"/icones/accueil.svg/", "/icones/accueil.svg", 0},  // one trailing slash removed
      {"/aide", "/aide.html", 1},                          // ".html" before "/index.html"
      {"/docs", "/docs/index.html", 2},
      {"/docs/", "/docs/index.html", 2},
      {"/about", "/about", 0},  // the exact name wins over ".html"
      {"/inconnu/chemin", "/index.html", 3},
      {"/a%20b.txt", "/a b.txt", 0},  // percent-decoding
      {"/icones%2Faccueil.svg", "/icones/accueil.svg", 0},
      {"/%zz", "/index.html", 3},                   // a broken escape stays as it is
      {"//", "/index.html", 0},                     // "/" after the trailing one is removed
      {"/icones/accueil.svg//", "/index.html", 3},  // only one trailing slash is removed
      {"/index", "/index.html", 1},
  };
  for (const auto& c : cases) {
    log.clear();
    // Every request finds something here, because unknown paths end at the root page.
    auto found = assets.find(c.request);
    ASSERT_TRUE(found) << c.request;
    EXPECT_EQ(found->path, c.servedPath) << c.request;
    EXPECT_EQ(log.size(), c.misses) << c.request;
  }
}

TEST(PageAssets, AnswersDecompressedBytesWithTheirContentType) {
  Table t = sampleTable();
  auto entries = t.entries();
  PageAssets assets(entries);
  auto js = assets.find("/assets/index-AXjeAxqw.js");
  ASSERT_TRUE(js);
  EXPECT_EQ(js->bytes, "console.log(1)");
  EXPECT_EQ(js->contentType, "text/javascript; charset=utf-8");
  EXPECT_FALSE(js->isHtml());
  auto page = assets.find("/nulle-part");
  ASSERT_TRUE(page);
  // isHtml follows the file actually served, so falling back to the root page counts as HTML.
  EXPECT_TRUE(page->isHtml());
  EXPECT_EQ(page->bytes, "<!doctype html><title>coquille</title>");

  // exact needs the leading slash and applies none of the fallbacks.
  EXPECT_TRUE(assets.exact("/about.html"));
  EXPECT_FALSE(assets.exact("/nulle-part"));  // no fall-back for exact lookups
  EXPECT_FALSE(assets.exact("about.html"));
}

TEST(PageAssets, ContentTypesFollowTheExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/a/b.JS", "text/javascript; charset=utf-8"},
      {"/x.css", "text/css; charset=utf-8"},
      {"/i.svg", "image/svg+xml"},
      {"/i.png", "image/png"},
      {"/favicon.ico", "image/x-icon"},
      {"/m.json", "application/json; charset=utf-8"},
      {"/sans-extension", "application/octet-stream"},
      {"/dossier.d/fichier", "application/octet-stream"},
  };
  // The type comes from the extension of the last path part, in any letter case. A dot in a folder
  // name doesn't count, and a file with no extension gets application/octet-stream.
  for (const auto& [path, type] : cases) EXPECT_EQ(talvor::mediaTypeForPath(path), type) << path;
}

TEST(PageAssets, CorruptOrTruncatedStreamsAreNotServed) {
  Table t;
  // These bytes are not a brotli stream, so the only page can't be served even as the fallback.
  // find fails, and the failure is logged.
  t.addRaw("/index.html", {0xFF, 0x00, 0x12, 0x34});
  auto entries = t.entries();
  std::vector<std::string> log;
  PageAssets assets(entries, [&](std::string_view line) { log.emplace_back(line); });
  EXPECT_FALSE(assets.find("/"));
  EXPECT_FALSE(log.empty());

  const std::string text(5000, 'x');
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()));
  std::size_t size = out.size();
  ASSERT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                    reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data()));
  // The complete stream decodes. The same stream without its last byte must be reported as a
  // failure instead of giving partial text.
  EXPECT_TRUE(talvor::decompresserBrotli(out.data(), size));
  EXPECT_FALSE(talvor::decompresserBrotli(out.data(), size - 1));
}

TEST(ContentSecurityPolicy, DirectivesInOrderAdmittingTheAssetOriginAndPublisher) {
  // The policy is fixed text in this directive order. The digests given are added to script-src in
  // the order passed.
  EXPECT_EQ(talvor::politiqueSecuriteContenu({"'sha256-AAAA'", "'sha256-BBBB'"}),
            "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; img-src 'self' data: blob:; "
            "font-src 'self' data:; connect-src 'self' https://talvor-app.com https://www.talvor-app.com ipc: "
            "talvor://app http://127.0.0.1:* http://localhost:*; script-src 'self' 'unsafe-eval' 'sha256-AAAA' "
            "'sha256-BBBB'");
  // With no digests, script-src ends the policy with nothing after 'unsafe-eval'.
  EXPECT_TRUE(talvor::politiqueSecuriteContenu({}).ends_with("; script-src 'self' 'unsafe-eval'"));
}

// Only inline scripts are admitted by digest (openssl dgst -sha256 -binary | base64 of the text
// between the tags); scripts with a src are covered by 'self'.
TEST(ContentSecurityPolicy, InlineScriptDigests) {
  const std::string html =
      "<html><head><script>alert(1)</script><SCRIPT type=\"module\" src=\"./main.js\"></SCRIPT>"
      "<script data-src=\"x\">\n  var a = 1;\n</script><script src=x.js></script><script\tsrc = 'y.js'></script>"
      "<script srcset=\"z\"></script></head></html>";
  // Three scripts count as inline: the plain one, the one with data-src, and the one with srcset.
  // A src attribute excludes a script whatever the letter case of the tag and whatever the spacing
  // around '=', while data-src and srcset don't.
  EXPECT_EQ(talvor::empreintesScriptsEnLigne(html),
            (std::vector<std::string>{"'sha256-bhHHL3z2vDgxUt0W3dWQOrprscmda2Y5pLsLg4GF+pI='",
                                      "'sha256-wYD6gJuOAPxlJHFvhr2Zk0r9F+gmt8nwaf1uW8o5LTY='",
                                      "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='"}));
  // A script with no closing tag gives no digest.
  EXPECT_TRUE(talvor::empreintesScriptsEnLigne("<p>pas de script</p><script>non fermé").empty());
}

std::vector<std::string> directives(const std::string& policy) {
  std::vector<std::string> out;
  std::stringstream ss(policy);
  std::string d;
  while (std::getline(ss, d, ';')) out.push_back(d.substr(d.find_first_not_of(' ')));
  return out;
}

// The page's meta policy is the header's twin: same first three directives, and the same
// connect-src plus the local WebSockets.
TEST(ContentSecurityPolicy, PageMetaPolicyMatchesTheHeader) {
  // Reads the page file named by TALVOR_PAGE_INDEX and takes the content attribute that follows
  // the http-equiv marker.
  std::ifstream in(TALVOR_PAGE_INDEX);
  std::stringstream html;
  html << in.rdbuf();
  const std::string page = html.str();
  const std::string marker = "http-equiv=\"Content-Security-Policy\"";
  auto at = page.find(marker);
  ASSERT_NE(at, std::string::npos);
  // 9 is the length of content=" so start is the first character of the policy, which runs to the
  // next double quote.
  auto start = page.find("content=\"", at) + 9;
  const std::string meta = page.substr(start, page.find('"', start) - start);

  auto header = directives(talvor::politiqueSecuriteContenu({}));
  auto twin = directives(meta);
  // The header adds script-src, which the meta leaves to default-src.
  ASSERT_EQ(header.size(), 5u);
  ASSERT_EQ(twin.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(twin[i], header[i]);
  // The fourth directive is connect-src, which the meta extends with the two local WebSocket
  // origins.
  EXPECT_EQ(twin[3], header[3] + " ws://127.0.0.1:* ws://localhost:*");
}

}  // namespace
