// Facts about the system this build runs on: how it names itself to a server, where its own curl
// lives, and what a program file made for it looks like. A Windows build answers "windows",
// System32's curl.exe, "MZ" and ".exe".
#pragma once

#include <filesystem>
#include <string_view>

namespace talvor::plateforme {

// The system's name as update servers know it: "linux".
std::string_view systemName();

// The system's curl, by absolute path (never looked up in PATH).
std::filesystem::path curlProgram();

// The first bytes of every program file of this system ("\x7fELF").
std::string_view programHeader();

// The extension given to a program distributed as one file (".AppImage").
std::string_view programExtension();

}  // namespace talvor::plateforme
