// The per-user folder for local application data (LOCALAPPDATA on Windows).
#pragma once

#include <filesystem>
#include <optional>

namespace talvor::plateforme {

// LOCALAPPDATA when set, else the XDG data folder; nullopt when neither can be found (nothing is
// then kept on disk).
std::optional<std::filesystem::path> localAppDataFolder();

}  // namespace talvor::plateforme
