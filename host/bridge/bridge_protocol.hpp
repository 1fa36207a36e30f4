// The wire format of the page-to-host bridge, independent of the web view.
//
// The host injects a script into the top frame of its own origin only. It defines
// window.talvorHote.invoquer(commande, args) on top of a WebKit script message channel, and
// signs every message with a per-process secret kept in the script's closure. Script message
// channels are visible to every frame, so the host answers only messages that carry the
// secret (frames never receive the script, other origins neither) while the view shows
// the asset origin. WebKit does not say which frame a message comes from; what keeps a
// same-origin frame (which can reach window.parent.talvorHote) from using the bridge is that no
// script of its own can run there: the page's policy admits no inline script but the page's
// own (assets/content_security_policy.hpp), and frames written with document.write inherit it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "command_table.hpp"

namespace talvor {

inline constexpr std::string_view kCanalPont = "talvorPont";

struct MessagePont {
  std::string commande;
  Json args;
};

// True for talvor://app and every address below it, nothing else.
bool estOrigineApplication(std::string_view uri);

// The user script, with the secret inlined (never printed, never sent back).
std::string scriptPont(std::string_view jeton);

// The message of a trusted caller, or nullopt when it is malformed or not signed with `jeton`:
// such messages get no answer at all.
std::optional<MessagePont> lireMessagePont(std::string_view texte, std::string_view jeton);

// A fresh secret from the system's random source: 64 hexadecimal characters.
std::string nouveauJetonPont();

}  // namespace talvor
