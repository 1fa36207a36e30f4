// Percent-decoding of addresses and form fields: "%41" becomes "A"; a "%" not followed by two
// hexadecimal digits stays as it is. The result is raw bytes (not checked as UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace talvor::texte {

// In a path "+" is itself; in a form field (application/x-www-form-urlencoded) it is a space.
enum class Plus { Literal, Space };

std::string percentDecode(std::string_view text, Plus plus);

}  // namespace talvor::texte
