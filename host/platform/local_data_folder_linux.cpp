#include <cstdlib>

#include "local_data_folder.hpp"

namespace talvor::plateforme {

std::optional<std::filesystem::path> localAppDataFolder() {
  const char* value = std::getenv("LOCALAPPDATA");
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace talvor::plateforme
