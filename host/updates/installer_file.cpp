#include "installer_file.hpp"

#include <openssl/evp.h>

#include <stdexcept>

#include "files/file_names.hpp"
#include "platform/system.hpp"
#include "text/ascii.hpp"
#include "text/constant_time.hpp"

namespace talvor::maj {

std::optional<std::string> empreinteAttendue(std::string_view sha256Attendu) {
  std::string empreinte = texte::lowerAscii(texte::trimAscii(sha256Attendu));
  if (empreinte.size() != 64) return std::nullopt;
  for (char c : empreinte)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  return empreinte;
}

std::string nomInstalleur(std::string_view nomFichier) {
  const std::string extension(plateforme::programExtension());
  std::string nom = nettoyerNomFichier(nomFichier, "talvor-update-setup" + extension);
  if (!nom.ends_with(extension)) nom += extension;
  return nom;
}

std::string sha256Hex(std::string_view octets) {
  unsigned char empreinte[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  if (EVP_Digest(octets.data(), octets.size(), empreinte, &taille, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 indisponible");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * taille);
  for (unsigned int i = 0; i < taille; ++i) {
    hex.push_back(kHex[empreinte[i] >> 4]);
    hex.push_back(kHex[empreinte[i] & 0xF]);
  }
  return hex;
}

Controle controlerInstalleur(std::string_view contenu, std::string_view empreinte, std::string& calculee) {
  if (contenu.size() < kTailleMinInstalleur || !contenu.starts_with(plateforme::programHeader()))
    return Controle::Invalide;
  calculee = sha256Hex(contenu);
  return texte::equalConstantTime(calculee, empreinte) ? Controle::Conforme : Controle::EmpreinteDifferente;
}

}  // namespace talvor::maj
