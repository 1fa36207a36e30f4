// Whole-file reads, crash-safe whole-file writes and flushed appends to line logs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace talvor::plateforme {

// Who may read a file written by writeFileAtomically.
enum class FileAccess {
  OwnerOnly,          // 0600, whatever the replaced file had: private state
  KeepReplacedOrRead  // the replaced file's mode, else 0644: documents the user handles
};

// Writes a temporary file in the same folder (missing folders are created), flushes it to disk,
// renames it over `path`, then flushes the folder so the rename survives a power cut too: a crash
// leaves either the old file or the new one, never a torn one. Empty on success, else the
// system's error text; on error the old file, if any, is untouched and no temporary file stays.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileAccess access);

// Removes the temporary files that writeFileAtomically leaves beside `path` when the process is
// killed mid-write. Call only while no write to `path` can be in progress.
void removeLeftoverTemporaries(const std::filesystem::path& path);

// Appends `lines` (whole lines, each ending in "\n") to a log file, created 0600 with its folders
// when missing, and flushes it to disk before returning. When the file's last line was cut short
// by a crash, a line break is written first so that cut line stays alone. Empty on success, else
// the system's error text (the file may then end with a cut line).
std::string appendLines(const std::filesystem::path& path, std::string_view lines);

// The file's bytes, or nullopt when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace talvor::plateforme
