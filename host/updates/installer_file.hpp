// The downloaded installer: its name in the updates folder, the digest it must have, and the
// checks it must pass before it may be started.
#pragma once

#include <openssl/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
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
// installer extension when nothing is left, that extension appended when missing.
std::string nomInstalleur(std::string_view nomFichier);

// SHA-256 (FIPS 180-4) of `octets`, 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view octets);

enum class Controle { Conforme, Invalide, EmpreinteDifferente };

// Checks an installer read piece by piece (one can weigh hundreds of megabytes, and the PCs it
// runs on have little memory): size and header first (an installer of this system's format, at
// least kTailleMinInstalleur bytes), then the SHA-256, compared over all its characters.
class ControleInstalleur {
 public:
  ControleInstalleur();
  void ajouter(std::string_view morceau);
  // `calculee` receives the digest when size and header are right.
  Controle resultat(std::string_view empreinte, std::string& calculee);

 private:
  struct Liberer {
    void operator()(EVP_MD_CTX* contexte) const;
  };
  std::unique_ptr<EVP_MD_CTX, Liberer> sha256_;
  std::size_t taille_ = 0;
  std::string debut_;  // the first bytes, as long as the header
};

// The same checks over bytes held whole.
Controle controlerInstalleur(std::string_view contenu, std::string_view empreinte, std::string& calculee);

struct ControleFichier {
  Controle controle = Controle::Invalide;
  std::string calculee;
  std::optional<std::string> erreurLecture;  // the system's text when the file could not be read
};
ControleFichier controlerFichierInstalleur(const std::filesystem::path& fichier, std::string_view empreinte);

}  // namespace talvor::maj
