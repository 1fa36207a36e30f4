/*
 * Finds the user's home, Documents and application data folders. It reads environment variables,
 * the account database and the desktop's user-dirs.dirs file in a fixed order, falling back to a
 * path under the home folder.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "folders.hpp"

namespace talvor::plateforme {

namespace {

const char* nonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

std::filesystem::path xdgConfigHome() {
  if (const char* v = nonEmptyEnv("XDG_CONFIG_HOME")) return v;
  return homeFolder() / ".config";
}

// The desktop's own rule: user-dirs.dirs holds lines such as XDG_DOCUMENTS_DIR="$HOME/Documents";
// only "$HOME/…" and absolute values are valid.
std::filesystem::path documentsFromUserDirs() {
  // A missing or unreadable file runs no loop and gives an empty path, so the caller falls back.
  std::ifstream in(xdgConfigHome() / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    // Only double-quoted values count: for XDG_DOCUMENTS_DIR="$HOME/Docs" the quotes are stripped
    // and the six characters "$HOME/" give way to the home folder; other lines are skipped.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.starts_with("$HOME/")) return homeFolder() / value.substr(6);
    if (value == "$HOME") return {};  // the desktop's way of saying "no Documents folder"
    if (value.starts_with('/')) return value;
  }
  return {};
}

}  // namespace

std::filesystem::path homeFolder() {
  if (const char* v = nonEmptyEnv("HOME")) return v;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::filesystem::path documentsFolder() {
  if (const char* profile = nonEmptyEnv("USERPROFILE")) return std::filesystem::path(profile) / "Documents";
  if (const char* v = nonEmptyEnv("XDG_DOCUMENTS_DIR"); v && v[0] == '/') return v;
  // An empty path, including the "$HOME" case, falls through to HOME/Documents.
  if (auto fromFile = documentsFromUserDirs(); !fromFile.empty()) return fromFile;
  return homeFolder() / "Documents";
}

std::optional<std::filesystem::path> localAppDataFolder() {
  std::filesystem::path folder;
  if (const char* v = nonEmptyEnv("LOCALAPPDATA"))
    folder = v;
  else if (const char* x = nonEmptyEnv("XDG_DATA_HOME"); x && x[0] == '/')
    folder = x;
  else
    folder = homeFolder() / ".local" / "share";
  // LOCALAPPDATA is taken as given and HOME may be relative, so this check is what rejects a
  // relative result.
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

}  // namespace talvor::plateforme
