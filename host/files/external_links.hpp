// Which addresses the host agrees to hand to the system's browser.
#pragma once

#include <string_view>

namespace talvor {

inline constexpr std::string_view kRefusUrlExterne =
    "Adresse refusée : seuls WhatsApp (https://wa.me/) et le site de TALVOR peuvent être ouverts.";

// Only "https://wa.me/…" and the publisher's web site ("https://www.talvor-app.com/…").
bool estUrlExterneAutorisee(std::string_view url);

}  // namespace talvor
