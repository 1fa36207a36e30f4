#include "page_assets.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <utility>

namespace talvor {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%41" becomes "A"; a "%" not followed by two hex digits stays as it is.
std::string percentDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

bool ServedAsset::isHtml() const { return contentType.starts_with("text/html"); }

std::string contentTypeForPath(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".htm", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".json", "application/json; charset=utf-8"},
      {".webmanifest", "application/manifest+json"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  auto slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string ext = lower(name.substr(dot));
  for (const auto& [e, type] : kTypes)
    if (e == ext) return std::string(type);
  return "application/octet-stream";
}

std::string normaliserCheminDemande(std::string_view requestPath) {
  if (requestPath.ends_with('/')) requestPath.remove_suffix(1);
  std::string path = percentDecode(requestPath);
  if (path.starts_with('/')) path.erase(0, 1);
  if (path.empty()) path = "index.html";
  return path;
}

std::optional<std::string> decompresserBrotli(const unsigned char* data, std::size_t size) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) return std::nullopt;
  std::string out;
  std::size_t availableIn = size;
  const std::uint8_t* nextIn = data;
  std::array<std::uint8_t, 64 * 1024> buffer{};
  for (;;) {
    std::size_t availableOut = buffer.size();
    std::uint8_t* nextOut = buffer.data();
    auto result = BrotliDecoderDecompressStream(state.get(), &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - availableOut);
    if (result == BROTLI_DECODER_RESULT_SUCCESS) return availableIn == 0 ? std::optional(std::move(out)) : std::nullopt;
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) continue;
    return std::nullopt;  // error, or a stream that ends too early
  }
}

PageAssets::PageAssets(std::span<const EmbeddedAsset> table, DebugLog debugLog) : debugLog_(std::move(debugLog)) {
  for (const auto& asset : table) {
    std::string_view key = asset.path;
    if (key.starts_with('/')) key.remove_prefix(1);
    entries_.emplace(std::string(key), &asset);
  }
}

const EmbeddedAsset* PageAssets::entry(std::string_view relativePath) const {
  auto it = entries_.find(relativePath);
  return it == entries_.end() ? nullptr : it->second;
}

bool PageAssets::contains(std::string_view absolutePath) const {
  if (absolutePath.starts_with('/')) absolutePath.remove_prefix(1);
  return entry(absolutePath) != nullptr;
}

std::optional<ServedAsset> PageAssets::serve(const EmbeddedAsset& asset) const {
  auto bytes = decompresserBrotli(asset.data, asset.size);
  if (!bytes) {
    if (debugLog_) debugLog_("asset corrompu : " + std::string(asset.path));
    return std::nullopt;
  }
  return ServedAsset{std::string(asset.path), std::move(*bytes), contentTypeForPath(asset.path)};
}

std::optional<ServedAsset> PageAssets::exact(std::string_view absolutePath) const {
  if (!absolutePath.starts_with('/')) return std::nullopt;
  const EmbeddedAsset* found = entry(absolutePath.substr(1));
  return found ? serve(*found) : std::nullopt;
}

std::optional<ServedAsset> PageAssets::find(std::string_view requestPath) const {
  const std::string path = normaliserCheminDemande(requestPath);
  const std::string candidates[] = {path, path + ".html", path + "/index.html", "index.html"};
  for (const auto& candidate : candidates) {
    if (const EmbeddedAsset* found = entry(candidate)) return serve(*found);
    if (debugLog_) debugLog_("asset absent : /" + candidate);
  }
  return std::nullopt;
}

}  // namespace talvor
