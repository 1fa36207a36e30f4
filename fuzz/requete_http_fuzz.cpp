// Fuzzes the sharing server's request reader with arbitrary bytes from the network. Besides
// crashes and sanitizer reports, it checks the reader's promises: the same bytes read in small
// pieces give the same request, the body never exceeds its announced length, decoded paths are
// valid UTF-8, and the length and bearer rules agree with a separate, literal reading of them.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sharing/http/http_request.hpp"

namespace {

using namespace talvor::partage;

void exiger(bool condition) {
  if (!condition) __builtin_trap();
}

bool espace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view rogner(std::string_view s) {
  while (!s.empty() && espace(s.front())) s.remove_prefix(1);
  while (!s.empty() && espace(s.back())) s.remove_suffix(1);
  return s;
}

bool utf8Valide(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1, cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2, cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3, cp = c & 0x07u;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

// Content-Length, read literally: optional "+", then decimal digits fitting 64 bits, capped.
std::uint64_t longueurLitterale(std::string_view v) {
  v = rogner(v);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty() || v.front() == '+' || v.front() == '-') return 0;
  std::uint64_t n = 0;
  auto [fin, erreur] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (erreur != std::errc() || fin != v.data() + v.size()) return 0;
  return n > kMaxBody ? kMaxBody : n;
}

struct Lecture {
  std::uint64_t longueur = 0;
  std::string porteur;
};

// The two headers that matter, from a head that the reader accepted.
Lecture lectureLitterale(std::string_view tete) {
  Lecture l;
  bool premiere = true;
  while (!tete.empty()) {
    std::size_t nl = tete.find('\n');
    std::string_view ligne = tete.substr(0, nl);
    tete = nl == std::string_view::npos ? std::string_view() : tete.substr(nl + 1);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (premiere) {
      premiere = false;
      continue;
    }
    std::size_t dp = ligne.find(':');
    if (dp == std::string_view::npos) continue;
    std::string nom(rogner(ligne.substr(0, dp)));
    for (char& c : nom)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    std::string_view valeur = rogner(ligne.substr(dp + 1));
    if (nom == "content-length") l.longueur = longueurLitterale(valeur);
    if (nom == "authorization" && valeur.size() > 6 &&
        (valeur.substr(0, 7) == "Bearer " || valeur.substr(0, 7) == "bearer "))
      l.porteur = std::string(rogner(valeur.substr(7)));
  }
  return l;
}

void verifierRequete(const HttpRequest& r) {
  exiger(!r.method.empty());
  for (char c : r.method) exiger(!espace(c));
  exiger(utf8Valide(r.path));
  exiger(r.query.find_first_of(" \t\r\n") == std::string::npos);
  exiger(r.contentLength <= kMaxBody);
  exiger(r.body.size() <= r.contentLength);
  exiger(rogner(r.bearer) == r.bearer);
}

bool memes(const HttpRequest& a, const HttpRequest& b) {
  return a.method == b.method && a.path == b.path && a.query == b.query && a.bearer == b.bearer &&
         a.contentLength == b.contentLength && a.body == b.body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view octets(reinterpret_cast<const char*>(data), size);

  std::optional<HttpRequest> entiere = parseRequest(octets);
  if (entiere) {
    verifierRequete(*entiere);
    std::size_t finTete = octets.find("\r\n\r\n");
    exiger(finTete != std::string_view::npos);
    Lecture l = lectureLitterale(octets.substr(0, finTete + 4));
    exiger(l.longueur == entiere->contentLength);
    exiger(l.porteur == entiere->bearer);
    // A complete request's body is what followed the head, cut to the length (or all of it when cut short).
    std::string_view apres = octets.substr(finTete + 4);
    exiger(entiere->body == apres.substr(0, static_cast<std::size_t>(entiere->contentLength)));
  }

  // Read in small pieces, as a slow peer would send them: the same outcome. Below the head limit
  // the size of the pieces cannot matter.
  if (size <= kMaxHead) {
    std::size_t pas = size == 0 ? 1 : 1 + data[0] % 97;
    RequestReader lecteur;
    for (std::size_t i = 0; i < size && lecteur.state() == ReadState::NeedMore; i += pas)
      lecteur.feed(octets.substr(i, pas));
    lecteur.endOfStream();
    exiger((lecteur.state() == ReadState::Complete) == entiere.has_value());
    if (entiere) exiger(memes(lecteur.request(), *entiere));
  }

  if (auto tete = parseRequestHead(octets)) verifierRequete(*tete);
  exiger(parseContentLength(octets) == longueurLitterale(octets));
  exiger(utf8Valide(percentDecode(octets)));
  return 0;
}
