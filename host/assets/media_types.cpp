/*
 * Maps a served file's path to its content type through a fixed table of fifteen extensions.
 */
#include "media_types.hpp"

#include <array>
#include <utility>

#include "text/ascii.hpp"

namespace talvor {

std::string_view mediaTypeForPath(std::string_view path) {
  // JavaScript is text/javascript (RFC 9239); the older application/javascript is obsolete.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kTypes{{
      {".html", kTypeHtml},
      {".htm", kTypeHtml},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".ico", "image/x-icon"},
      {".json", kTypeJson},
      {".webmanifest", "application/manifest+json"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  constexpr std::string_view kUnknown = "application/octet-stream";
  auto slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only the last segment's last dot counts: "/a.b/c" has no extension and gives octet-stream, and
  // "x.tar.gz" gives ".gz", also unknown.
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return kUnknown;
  // The dot stays in ext and the text is lowered, so "/IMG.PNG" matches ".png".
  const std::string ext = texte::lowerAscii(name.substr(dot));
  for (const auto& [e, type] : kTypes)
    if (e == ext) return type;
  return kUnknown;
}

}  // namespace talvor
