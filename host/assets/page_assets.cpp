/*
 * Turns request paths into table keys, decompresses the embedded brotli files on demand and serves
 * them with their content type. PageAssets indexes the generated table by path without its leading
 * "/", and both find and exact end in serve, which decompresses the file anew at every call.
 */
#include "page_assets.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "media_types.hpp"
#include "text/percent_decoding.hpp"

namespace talvor {

bool ServedAsset::isHtml() const { return contentType.starts_with("text/html"); }

std::string normaliserCheminDemande(std::string_view requestPath) {
  // The trailing "/" goes before decoding, so "/docs/" and "/docs" give the same key "docs", and
  // "/" becomes "" and then "index.html".
  if (requestPath.ends_with('/')) requestPath.remove_suffix(1);
  std::string path = texte::percentDecode(requestPath, texte::Plus::Literal);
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
    // Success counts only when all input was used; bytes left after the end of the stream make the
    // file count as corrupt.
    if (result == BROTLI_DECODER_RESULT_SUCCESS) return availableIn == 0 ? std::optional(std::move(out)) : std::nullopt;
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) continue;
    return std::nullopt;  // error, or a stream that ends too early
  }
}

PageAssets::PageAssets(std::span<const EmbeddedAsset> table, DebugLog debugLog) : debugLog_(std::move(debugLog)) {
  for (const auto& asset : table) {
    std::string_view key = asset.path;
    if (key.starts_with('/')) key.remove_prefix(1);
    // The map keeps pointers into table, which must outlive this object; on a duplicate path
    // emplace keeps the first entry.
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

std::vector<std::string> PageAssets::paths() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [relative, asset] : entries_) out.push_back("/" + relative);
  return out;
}

std::optional<ServedAsset> PageAssets::serve(const EmbeddedAsset& asset) const {
  auto bytes = decompresserBrotli(asset.data, asset.size);
  if (!bytes) {
    if (debugLog_) debugLog_("asset corrompu : " + std::string(asset.path));
    return std::nullopt;
  }
  return ServedAsset{std::string(asset.path), std::move(*bytes), std::string(mediaTypeForPath(asset.path))};
}

std::optional<ServedAsset> PageAssets::exact(std::string_view absolutePath) const {
  // A path without its leading "/", such as "index.html", is never found here.
  if (!absolutePath.starts_with('/')) return std::nullopt;
  const EmbeddedAsset* found = entry(absolutePath.substr(1));
  return found ? serve(*found) : std::nullopt;
}

std::optional<ServedAsset> PageAssets::find(std::string_view requestPath) const {
  const std::string path = normaliserCheminDemande(requestPath);
  // For "/aide" the tries are "aide", "aide.html", "aide/index.html", then "index.html".
  const std::string candidates[] = {path, path + ".html", path + "/index.html", "index.html"};
  for (const auto& candidate : candidates) {
    // A stored file that fails to decompress ends the search with nothing; the later candidates
    // are not tried.
    if (const EmbeddedAsset* found = entry(candidate)) return serve(*found);
    if (debugLog_) debugLog_("asset absent : /" + candidate);
  }
  return std::nullopt;
}

}  // namespace talvor
