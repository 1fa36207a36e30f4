// The one rule that turns a name coming from outside into a safe single path component.
#pragma once

#include <string>
#include <string_view>

namespace talvor {

// Every character other than an ASCII letter, digit, space, "_", "-" or "." becomes one "_"
// (a multi-byte UTF-8 character counts as one); white space is trimmed, leading and trailing
// dots removed; an empty result or one still holding ".." gives `fallback`.
std::string nettoyerNomFichier(std::string_view name, std::string_view fallback);

}  // namespace talvor
