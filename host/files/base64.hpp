// The lenient base64 reading of saved documents.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvor {

// Drops spaces, tabs, line feeds, form feeds and carriage returns, then decodes the standard
// alphabet until the first "=" or the end; leftover bits that make no whole byte are dropped.
// Any other character gives nullopt (the caller reports "Caractère base64 invalide").
std::optional<std::string> decoderBase64(std::string_view text);

}  // namespace talvor
