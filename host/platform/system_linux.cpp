#include "system.hpp"

namespace talvor::plateforme {

std::string_view systemName() { return "linux"; }

std::filesystem::path curlProgram() { return "/usr/bin/curl"; }

std::string_view programHeader() {
  return "\x7f"
         "ELF";
}

std::string_view programExtension() { return ".AppImage"; }

}  // namespace talvor::plateforme
