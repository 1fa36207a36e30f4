// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace talvor::plateforme {

// Writes a temporary file in the same folder, flushes it to disk, then renames it over `path`:
// a crash leaves either the old file or the new one, never a torn one. Creates missing folders.
// False on any error (the old file, if any, is untouched).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes, or nullopt when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace talvor::plateforme
