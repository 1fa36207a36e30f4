// Facts about the system this build runs on: how it names itself to a server, where its own curl
// lives, and what an update installer made for it looks like. A Windows build answers "windows",
// System32's curl.exe, "MZ", ".exe" and a program file.
#pragma once

#include <filesystem>
#include <string_view>

#include "atomic_file.hpp"

namespace talvor::plateforme {

// The system's name as update servers know it: "linux".
std::string_view systemName();

// The system's curl, by absolute path (never looked up in PATH).
std::filesystem::path curlProgram();

// The program is installed from a Debian package, so its updates are the next version's package,
// handed to the desktop's package installer (Platform::openInstaller).
// The first bytes of every such file: an ar archive whose first member is "debian-binary".
std::string_view installerHeader();
// Its extension (".deb").
std::string_view installerExtension();
// How it is kept in the updates folder: the user's own file, read by the installer, never run.
FileAccess installerAccess();

}  // namespace talvor::plateforme
