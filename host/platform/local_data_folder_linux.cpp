#include "local_data_folder.hpp"

#include "user_folders.hpp"

namespace talvor::plateforme {

// Same rule as the window's web profile: LOCALAPPDATA, else the XDG data folder, so the sharing
// state kept for the next start lives next to the page's own data.
std::optional<std::filesystem::path> localAppDataFolder() {
  auto folder = linux_folders::localAppData();
  if (folder.empty() || !folder.is_absolute()) return std::nullopt;
  return folder;
}

}  // namespace talvor::plateforme
