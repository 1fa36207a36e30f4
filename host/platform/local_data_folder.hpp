// The per-user folder for local application data (LOCALAPPDATA on Windows).
#pragma once

#include <filesystem>
#include <optional>

namespace talvor::plateforme {

// LOCALAPPDATA when set and not empty; otherwise nullopt (nothing is then kept on disk).
std::optional<std::filesystem::path> localAppDataFolder();

}  // namespace talvor::plateforme
