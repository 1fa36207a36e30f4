/*
 * Checks a downloaded installer. The expected SHA-256 text is normalised first, and the installer
 * gets a file name ending in the platform's extension. ControleInstalleur takes the content in
 * chunks, keeping the first header-length bytes, a running byte count and a running SHA-256.
 * resultat then compares these with the minimum size, the platform header and the expected digest.
 * controlerInstalleur feeds it one buffer, and controlerFichierInstalleur feeds it a file in 64
 * KiB reads. Any OpenSSL failure throws std::runtime_error.
 */
#include "installer_file.hpp"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "files/file_names.hpp"
#include "platform/system.hpp"
#include "text/ascii.hpp"
#include "text/constant_time.hpp"

namespace talvor::maj {

namespace {

// Each byte becomes two lowercase digits, high nibble first, so 0x3f gives "3f". A 32-byte SHA-256
// gives 64 characters, the length empreinteAttendue requires.
std::string enHex(const unsigned char* octets, unsigned int taille) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * taille);
  for (unsigned int i = 0; i < taille; ++i) {
    hex.push_back(kHex[octets[i] >> 4]);
    hex.push_back(kHex[octets[i] & 0xF]);
  }
  return hex;
}

[[noreturn]] void sha256Indisponible() { throw std::runtime_error("SHA-256 indisponible"); }

}  // namespace

std::optional<std::string> empreinteAttendue(std::string_view sha256Attendu) {
  // Surrounding ASCII spaces are dropped and letters lowered, so an upper-case digest with a
  // trailing newline is accepted. The result must be exactly 64 characters of 0-9a-f, or nullopt.
  std::string empreinte = texte::lowerAscii(texte::trimAscii(sha256Attendu));
  if (empreinte.size() != 64) return std::nullopt;
  for (char c : empreinte)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  return empreinte;
}

std::string nomInstalleur(std::string_view nomFichier) {
  const std::string extension(plateforme::installerExtension());
  std::string nom = nettoyerNomFichier(nomFichier, "talvor-update-setup" + extension);
  // The platform extension is appended whenever the cleaned name does not already end with it.
  if (!nom.ends_with(extension)) nom += extension;
  return nom;
}

std::string sha256Hex(std::string_view octets) {
  unsigned char empreinte[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  // EVP_Digest returns 1 on success; anything else throws.
  if (EVP_Digest(octets.data(), octets.size(), empreinte, &taille, EVP_sha256(), nullptr) != 1) sha256Indisponible();
  return enHex(empreinte, taille);
}

void ControleInstalleur::Liberer::operator()(EVP_MD_CTX* contexte) const { EVP_MD_CTX_free(contexte); }

// The digest context is created and initialised once per check, and freed by Liberer.
ControleInstalleur::ControleInstalleur() : sha256_(EVP_MD_CTX_new()) {
  if (!sha256_ || EVP_DigestInit_ex(sha256_.get(), EVP_sha256(), nullptr) != 1) sha256Indisponible();
}

void ControleInstalleur::ajouter(std::string_view morceau) {
  const std::size_t entete = plateforme::installerHeader().size();
  // Copies only the part of the header still missing, across chunk boundaries. With a 2-byte
  // header and chunks "a" then "bc", it keeps "a", then "b".
  if (debut_.size() < entete) debut_.append(morceau.substr(0, entete - debut_.size()));
  taille_ += morceau.size();
  if (EVP_DigestUpdate(sha256_.get(), morceau.data(), morceau.size()) != 1) sha256Indisponible();
}

Controle ControleInstalleur::resultat(std::string_view empreinte, std::string& calculee) {
  // Size and header are checked before the digest is finalised; on Invalide, calculee is left
  // untouched. resultat finalises the context, so it is meant to be called once.
  if (taille_ < kTailleMinInstalleur || debut_ != plateforme::installerHeader()) return Controle::Invalide;
  unsigned char octets[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  if (EVP_DigestFinal_ex(sha256_.get(), octets, &taille) != 1) sha256Indisponible();
  calculee = enHex(octets, taille);
  // Both sides are lowercase hex, because empreinteAttendue lowers the expected value.
  return texte::equalConstantTime(calculee, empreinte) ? Controle::Conforme : Controle::EmpreinteDifferente;
}

Controle controlerInstalleur(std::string_view contenu, std::string_view empreinte, std::string& calculee) {
  ControleInstalleur controle;
  controle.ajouter(contenu);
  return controle.resultat(empreinte, calculee);
}

ControleFichier controlerFichierInstalleur(const std::filesystem::path& fichier, std::string_view empreinte) {
  ControleFichier resultat;
  std::unique_ptr<std::FILE, decltype(&std::fclose)> f(std::fopen(fichier.string().c_str(), "rb"), &std::fclose);
  if (!f) {
    resultat.erreurLecture = std::strerror(errno);
    return resultat;
  }
  ControleInstalleur controle;
  char tampon[1 << 16];
  for (;;) {
    // A short read ends the loop, at end of file or on error. A file whose size is an exact
    // multiple of 64 KiB ends with a zero-length chunk, which adds nothing.
    std::size_t lus = std::fread(tampon, 1, sizeof tampon, f.get());
    controle.ajouter(std::string_view(tampon, lus));
    if (lus < sizeof tampon) break;
  }
  // ferror tells a read error apart from a normal end of file after the loop.
  if (std::ferror(f.get())) {
    resultat.erreurLecture = std::strerror(errno);
    return resultat;
  }
  resultat.controle = controle.resultat(empreinte, resultat.calculee);
  return resultat;
}

}  // namespace talvor::maj
