// Whole-file reads, crash-safe whole-file writes and flushed appends to line logs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace talvor::plateforme {

// Who may read a file written by writeFileAtomically.
enum class FileAccess {
  OwnerOnly,           // 0600, whatever the replaced file had: private state
  KeepReplacedOrRead,  // the replaced file's mode, else 0644: documents the user handles
  OwnerExecutable      // 0700: a program the user's account starts
};

// Writes a temporary file in the same folder (missing folders are created), flushes it to disk,
// renames it over `path`, then flushes the folder so the rename survives a power cut too: a crash
// leaves either the old file or the new one, never a torn one. Empty on success, else the
// system's error text; on error the old file, if any, is untouched and no temporary file stays.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileAccess access);

// For content another program writes (a download): a new empty file beside `path` (missing
// folders are created), readable and writable by the owner only, named as writeFileAtomically
// names its temporaries. Its path, or the system's error text.
std::variant<std::filesystem::path, std::string> createTemporaryBeside(const std::filesystem::path& path);

// Gives a finished temporary of createTemporaryBeside its access, flushes it to disk and renames it
// over `path`, as writeFileAtomically does. Empty on success, else the system's error text; the
// temporary is removed either way.
std::string replaceWithTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path,
                                 FileAccess access);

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
