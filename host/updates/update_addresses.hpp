// Which addresses the update commands agree to hand to curl: the publisher's server over https
// only, checked before anything runs.
#pragma once

#include <array>
#include <string_view>

namespace talvor::maj {

// The two manifest paths on the publisher's server, in the order the page tries them.
inline constexpr std::array<std::string_view, 2> kCheminsManifeste = {
    "/wp-json/talvor/v2/update/manifest", "/index.php?rest_route=/talvor/v2/update/manifest"};

// One of the manifest paths on the publisher's server (with or without www), followed by nothing
// or by its query parameters.
bool estAdresseManifesteAutorisee(std::string_view url);

// Any address on the publisher's server (with or without www), from its "/" on.
bool estAdresseTelechargementAutorisee(std::string_view url);

}  // namespace talvor::maj
