// ASCII-only case folding: header names, file extensions, schemes. Other bytes (UTF-8 included)
// pass through untouched, whatever the process locale.
#pragma once

#include <string>
#include <string_view>

namespace talvor::texte {

char lowerAscii(char c);
std::string lowerAscii(std::string_view s);

}  // namespace talvor::texte
