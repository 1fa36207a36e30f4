// ASCII-only case folding and trimming: header names, file extensions, schemes, digests. Other
// bytes (UTF-8 included) pass through untouched, whatever the process locale.
#pragma once

#include <string>
#include <string_view>

namespace talvor::texte {

char lowerAscii(char c);
std::string lowerAscii(std::string_view s);
// Without the ASCII white space (space, tab, line feed, carriage return, vertical tab, form feed)
// at either end.
std::string_view trimAscii(std::string_view s);

}  // namespace talvor::texte
