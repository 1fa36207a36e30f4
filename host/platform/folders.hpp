// Where the user's folders are on this system, read from the environment at each call. The only
// way any part of the host reaches these folders.
#pragma once

#include <filesystem>
#include <optional>

namespace talvor::plateforme {

// HOME, else the account's home folder, else /tmp.
std::filesystem::path homeFolder();

// The user's Documents folder: USERPROFILE/Documents when USERPROFILE is set, else the desktop's
// Documents folder (XDG_DOCUMENTS_DIR, then user-dirs.dirs), else HOME/Documents.
std::filesystem::path documentsFolder();

// Where per-user application data lives (LOCALAPPDATA on Windows): LOCALAPPDATA when set, else
// the XDG data folder. nullopt when the folder found is not an absolute path: data kept relative
// to wherever the program happened to start would seem lost at the next start.
std::optional<std::filesystem::path> localAppDataFolder();

}  // namespace talvor::plateforme
