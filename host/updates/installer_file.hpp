// The downloaded installer: its name in the updates folder, the digest it must have, and the
// checks it must pass before it may be started.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talvor::maj {

// Below this size no real installer exists: an error page or a cut transfer.
inline constexpr std::size_t kTailleMinInstalleur = 1024;

// The digest the page expects, as compared: trimmed, A-Z lowered. nullopt unless it is 64
// hexadecimal digits (a shorter one, or one that no SHA-256 could equal, is refused at once).
std::optional<std::string> empreinteAttendue(std::string_view sha256Attendu);

// The page's name cleaned by the host's file-name rule, "talvor-update-setup" plus the system's
// program extension when nothing is left, that extension appended when missing.
std::string nomInstalleur(std::string_view nomFichier);

// SHA-256 (FIPS 180-4) of `octets`, 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view octets);

enum class Controle { Conforme, Invalide, EmpreinteDifferente };

// Size and header first (a system program file of at least kTailleMinInstalleur bytes), then the
// digest, compared over all its characters. `calculee` receives the digest when it was computed.
Controle controlerInstalleur(std::string_view contenu, std::string_view empreinte, std::string& calculee);

}  // namespace talvor::maj
