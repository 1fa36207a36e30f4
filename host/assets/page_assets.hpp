// The page application's files, kept brotli-compressed inside the program and served by path.
// Read by the window's asset origin and by the sharing server when it delivers the page.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talvor {

// One file as the packer stores it: absolute path ("/assets/x.js") and brotli bytes.
struct EmbeddedAsset {
  std::string_view path;
  const unsigned char* data;
  std::size_t size;
};

// A file ready to answer with: decompressed bytes (binary-safe) and its content type.
struct ServedAsset {
  std::string path;  // the path actually found, after fall-backs
  std::string bytes;
  std::string contentType;
  bool isHtml() const;
};

// Removes one trailing "/", percent-decodes, removes a leading "/"; "" means "index.html".
std::string normaliserCheminDemande(std::string_view requestPath);

class PageAssets {
 public:
  using DebugLog = std::function<void(std::string_view)>;

  explicit PageAssets(std::span<const EmbeddedAsset> table, DebugLog debugLog = {});

  // The lookup of the asset origin: the path itself, then path + ".html", path + "/index.html",
  // then "index.html"; each miss goes to the debug log. Empty only if the table has no
  // index.html or a stored file is corrupt.
  std::optional<ServedAsset> find(std::string_view requestPath) const;
  // Exact path only ("/index.html"), no fall-back: what the sharing server needs.
  std::optional<ServedAsset> exact(std::string_view absolutePath) const;

  bool contains(std::string_view absolutePath) const;
  // Every stored file's absolute path ("/index.html"), in order.
  std::vector<std::string> paths() const;
  std::size_t size() const { return entries_.size(); }

 private:
  const EmbeddedAsset* entry(std::string_view relativePath) const;
  std::optional<ServedAsset> serve(const EmbeddedAsset& asset) const;

  std::map<std::string, const EmbeddedAsset*, std::less<>> entries_;  // keyed without leading "/"
  DebugLog debugLog_;
};

// Decompresses one brotli stream; empty on corrupt input.
std::optional<std::string> decompresserBrotli(const unsigned char* data, std::size_t size);

}  // namespace talvor
