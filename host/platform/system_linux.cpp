/*
 * Returns fixed Linux answers: the system name, curl's absolute path, the Debian package header
 * and extension, and owner-only access for downloaded installers.
 */
#include "system.hpp"

namespace talvor::plateforme {

std::string_view systemName() { return "linux"; }

std::filesystem::path curlProgram() { return "/usr/bin/curl"; }

std::string_view installerHeader() { return "!<arch>\ndebian-binary"; }

std::string_view installerExtension() { return ".deb"; }

FileAccess installerAccess() { return FileAccess::OwnerOnly; }

}  // namespace talvor::plateforme
