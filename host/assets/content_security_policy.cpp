/*
 * Builds the header value of the content security policy and the 'sha256-…' sources that let the
 * page's inline scripts run under it: empreintesScriptsEnLigne hashes each inline script with
 * empreinteSha256, and politiqueSecuriteContenu appends those sources to script-src, its last
 * directive.
 */
#include "content_security_policy.hpp"

#include <openssl/evp.h>

#include <regex>
#include <stdexcept>

#include "app_identity.hpp"
#include "publisher.hpp"
#include "text/ascii.hpp"

namespace talvor {

namespace {

std::string empreinteSha256(std::string_view octets) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  if (EVP_Digest(octets.data(), octets.size(), digest, &taille, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("empreinte SHA-256 impossible");
  // Room for the base64 of the largest digest plus the NUL that EVP_EncodeBlock writes: 4 × 22 + 1
  // = 89 bytes; a 32-byte SHA-256 digest gives 44 characters.
  unsigned char base64[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
  const int longueur = EVP_EncodeBlock(base64, digest, static_cast<int>(taille));
  return "'sha256-" + std::string(reinterpret_cast<const char*>(base64), static_cast<std::size_t>(longueur)) + "'";
}

// True when the attributes of a start tag (the text between "<script" and ">") name a src.
bool aUneSource(std::string_view attributs) {
  // "src" counts only after the start, a space or a slash, and before "=", a space, a slash or the
  // end: "data-src=x" and "srcset=x" do not match, " SRC = x" does.
  static const std::regex kSrc(R"((^|[\s/])src(\s*=|[\s/]|$))", std::regex::icase);
  return std::regex_search(attributs.begin(), attributs.end(), kSrc);
}

}  // namespace

std::vector<std::string> empreintesScriptsEnLigne(std::string_view html) {
  std::vector<std::string> empreintes;
  // Offsets found in the lowered copy are used on html itself, so the digest covers the script
  // text exactly as written.
  const std::string bas = texte::lowerAscii(html);
  std::size_t pos = 0;
  while ((pos = bas.find("<script", pos)) != std::string::npos) {
    const std::size_t finBalise = bas.find('>', pos);
    // An unclosed tag or a script without "</script" ends the scan, and later scripts get no
    // digest.
    if (finBalise == std::string::npos) break;
    const std::size_t fermeture = bas.find("</script", finBalise + 1);
    if (fermeture == std::string::npos) break;
    if (!aUneSource(std::string_view(bas).substr(pos + 7, finBalise - pos - 7)))
      empreintes.push_back(empreinteSha256(html.substr(finBalise + 1, fermeture - finBalise - 1)));
    // Skips the 8 characters of "</script", so a script's own text is never searched for another
    // tag.
    pos = fermeture + 8;
  }
  return empreintes;
}

std::string politiqueSecuriteContenu(const std::vector<std::string>& empreintesScripts) {
  std::string csp =
      "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
      "img-src 'self' data: blob:; "
      "font-src 'self' data:; "
      "connect-src 'self' ";
  // The command bridge is a script message channel, not an origin: only "ipc:" stands for it.
  csp += std::string(kSiteEditeurSansWww) + " " + std::string(kSiteEditeur) + " ipc: " + std::string(kOrigineAssets) +
         " http://127.0.0.1:* http://localhost:*";
  csp += "; script-src 'self' 'unsafe-eval'";
  for (const auto& empreinte : empreintesScripts) csp += " " + empreinte;
  return csp;
}

}  // namespace talvor
