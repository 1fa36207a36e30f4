// The update channel's rules on their own: which addresses reach curl, curl's exact arguments, the
// installer's name, the expected digest and the installer checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "updates/installer_download.hpp"
#include "updates/installer_file.hpp"
#include "updates/manifest_fetch.hpp"
#include "updates/update_addresses.hpp"

namespace {

using namespace talvor::maj;
using namespace std::string_literals;

// An address passes only when one of the two manifest paths follows the host directly and is
// followed by nothing or by that path's separator: '?' after the /wp-json path, and '&' after the
// index.php path, which already holds the query's '?'.
TEST(AdressesMaj, SeulesLesAdressesDuManifesteDeLEditeur) {
  const char* acceptees[] = {
      "https://www.talvor-app.com/wp-json/talvor/v2/update/manifest",
      "https://www.talvor-app.com/wp-json/talvor/v2/update/manifest?app=velisa&current=2.1.0&platform=linux",
      "https://talvor-app.com/wp-json/talvor/v2/update/manifest?app=velisa",
      "https://www.talvor-app.com/index.php?rest_route=/talvor/v2/update/manifest",
      "https://talvor-app.com/index.php?rest_route=/talvor/v2/update/manifest&app=velisa&current=2.1.0",
  };
  for (const char* url : acceptees) EXPECT_TRUE(estAdresseManifesteAutorisee(url)) << url;

  // Each of these breaks one rule: empty, http, an upper-case scheme (the prefix test is
  // case-sensitive), something between host and path, another site, a longer or climbing path, the
  // wrong separator, a cut path, or a byte at or below space or equal to 0x7F.
  const char* refusees[] = {
      "",
      "http://www.talvor-app.com/wp-json/talvor/v2/update/manifest",
      "HTTPS://www.talvor-app.com/wp-json/talvor/v2/update/manifest",
      "https://www.talvor-app.com.exemple.invalid/wp-json/talvor/v2/update/manifest",
      "https://www.talvor-app.com@exemple.invalid/wp-json/talvor/v2/update/manifest",
      "https://www.talvor-app.com:8443/wp-json/talvor/v2/update/manifest",
      "https://exemple.invalid/wp-json/talvor/v2/update/manifest",
      "https://exemple.invalid/?https://www.talvor-app.com/wp-json/talvor/v2/update/manifest",
      "https://www.talvor-app.com/wp-json/talvor/v2/update/manifestes",
      "https://www.talvor-app.com/wp-json/talvor/v2/update/manifest/../../../../wp-admin/",
      "https://www.talvor-app.com/wp-json/talvor/v2/update/manifest&app=velisa",
      "https://www.talvor-app.com/index.php?rest_route=/talvor/v2/update/manifest/../users",
      "https://www.talvor-app.com/index.php?rest_route=/talvor/v2/update/manifest?x",
      "https://www.talvor-app.com/wp-json/talvor/v2/update/",
      "https://www.talvor-app.com/wp-json/talvor/v2/update/manifest?app=a b",
      "https://www.talvor-app.com/wp-json/talvor/v2/update/manifest?app=a\nb",
      "https://www.talvor-app.com/wp-json/talvor/v2/update/manifest?app=a\x7f",
      "file:///etc/passwd",
  };
  for (const char* url : refusees) EXPECT_FALSE(estAdresseManifesteAutorisee(url)) << url;
}

TEST(AdressesMaj, TelechargementSurLeSiteDeLEditeurEnHttpsSeulement) {
  const char* acceptees[] = {
      "https://www.talvor-app.com/telechargements/TALVOR_velisa_v2.2.0.deb",
      "https://talvor-app.com/wp-content/uploads/setup.exe?v=2",
      "https://www.talvor-app.com/",
  };
  for (const char* url : acceptees) EXPECT_TRUE(estAdresseTelechargementAutorisee(url)) << url;

  // A bare host fails because a '/' must follow it. ':443' is refused even though it is the https
  // default, since the next character must be '/'. The tab and the leading space fail the
  // character check.
  const char* refusees[] = {
      "",
      "https://www.talvor-app.com",
      "http://www.talvor-app.com/setup.deb",
      "https://www.talvor-app.com.exemple.invalid/setup.deb",
      "https://www.talvor-app.com@exemple.invalid/setup.deb",
      "https://www.talvor-app.com:443/setup.deb",
      "https://exemple.invalid/https://www.talvor-app.com/setup.deb",
      "ftp://www.talvor-app.com/setup.deb",
      "file:///usr/bin/curl",
      "https://www.talvor-app.com/setup.deb\t",
      " https://www.talvor-app.com/setup.deb",
  };
  for (const char* url : refusees) EXPECT_FALSE(estAdresseTelechargementAutorisee(url)) << url;
}

// Both lists are compared whole, so any added, dropped or reordered option fails. "--disable"
// leads because curl honours it only as the first argument, to skip its configuration file.
TEST(ArgumentsCurl, ManifesteEtTelechargementSansConfigurationNiAutreProtocoleQueHttps) {
  const std::string url = "https://www.talvor-app.com/wp-json/talvor/v2/update/manifest?app=velisa";
  // No --fail here: "-w" writes a newline and the HTTP status after the body, so the status
  // arrives as the output's last line.
  EXPECT_EQ(argumentsManifeste(url),
            (std::vector<std::string>{"--disable", "--proto", "=https", "--silent", "--show-error", "--location",
                                      "--max-time", "12", "--user-agent", "TALVOR-App/2.1", "-H",
                                      "Accept: application/json", "-w", "\n%{http_code}", url}));
  const std::string dl = "https://www.talvor-app.com/setup.deb";
  // The download adds --fail, so an HTTP error makes curl fail. It has a 180-second limit and
  // writes to the given temporary path.
  EXPECT_EQ(argumentsTelechargement("/donnees/TALVOR/updates/.setup.deb.aB12cD", dl),
            (std::vector<std::string>{"--disable", "--proto", "=https", "--fail", "--silent", "--show-error",
                                      "--location", "--max-time", "180", "--user-agent", "TALVOR-App/2.1", "-o",
                                      "/donnees/TALVOR/updates/.setup.deb.aB12cD", dl}));
}

// Surrounding whitespace is trimmed and letters are lowered, so "  FF…F\n" gives 64 'f'. Exactly
// 64 hex digits must then remain.
TEST(EmpreinteAttendue, SoixanteQuatreChiffresHexadecimauxApresNettoyage) {
  const std::string ok(64, 'a');
  EXPECT_EQ(empreinteAttendue(ok), ok);
  EXPECT_EQ(empreinteAttendue("  " + std::string(64, 'F') + "\n"), std::string(64, 'f'));
  EXPECT_EQ(empreinteAttendue("0123456789ABCDEFabcdef" + std::string(42, '0')),
            "0123456789abcdefabcdef" + std::string(42, '0'));
  // 63 'a' plus a space trims to 63 and is refused. 62 'a' plus the two bytes of 'é' make 64 bytes
  // but not 64 hex digits.
  for (const std::string& refusee :
       {std::string(63, 'a'), std::string(65, 'a'), std::string(63, 'a') + "g", std::string(63, 'a') + " ",
        std::string(32, 'a') + " " + std::string(31, 'a'), std::string(), std::string(62, 'a') + "\xC3\xA9"})
    EXPECT_EQ(empreinteAttendue(refusee), std::nullopt) << refusee;
}

// A .deb name is kept and any other name gets .deb appended. Slashes become '_', a leading dot is
// dropped, and 'à' (two bytes) gives one '_'. Empty, blank or "../../.bashrc" fall back to the
// default name.
TEST(NomInstalleur, NettoyeAvecLExtensionDesPaquetsDuSysteme) {
  struct Cas {
    std::string donne, attendu;
  } cas[] = {
      {"TALVOR_velisa_v2.2.0.deb", "TALVOR_velisa_v2.2.0.deb"},
      {"installeur", "installeur.deb"},
      {"setup.exe", "setup.exe.deb"},
      {"", "talvor-update-setup.deb"},
      {"   ", "talvor-update-setup.deb"},
      {"../../.bashrc", "talvor-update-setup.deb"},
      {"/usr/bin/curl", "_usr_bin_curl.deb"},
      {".cache.deb", "cache.deb"},
      {"mise à jour.deb", "mise _ jour.deb"},
  };
  for (const auto& c : cas) EXPECT_EQ(nomInstalleur(c.donne), c.attendu) << c.donne;
}

TEST(ControleInstalleur, TailleEnTeteEtEmpreinte) {
  // A Debian package: an ar archive whose first member is "debian-binary".
  const std::string entete = "!<arch>\ndebian-binary"s;
  // The header is 8 + 13 = 21 bytes, so deb is 2021 bytes.
  const std::string deb = entete + std::string(2000, 'x');
  const std::string empreinte = sha256Hex(deb);
  ASSERT_EQ(empreinte.size(), 64u);
  // These are the well-known SHA-256 digests of "" and "abc", so sha256Hex yields lowercase hex of
  // the standard algorithm.
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  // 1024 bytes with the right header fail only on the digest, while 1023 are Invalide, so 1024 is
  // the minimum size. Other magic numbers, a wrong or cut header and empty input are Invalide.
  struct Cas {
    const char* nom;
    std::string contenu;
    Controle attendu;
  } cas[] = {
      {"conforme", deb, Controle::Conforme},
      {"1024 octets", entete + std::string(1024 - entete.size(), 'x'), Controle::EmpreinteDifferente},
      {"1023 octets", entete + std::string(1023 - entete.size(), 'x'), Controle::Invalide},
      {"1000 octets", deb.substr(0, 1000), Controle::Invalide},
      {"archive PK", "PK\x03\x04"s + std::string(2000, 'x'), Controle::Invalide},
      {"programme Windows", "MZ"s + std::string(2002, 'x'), Controle::Invalide},
      {"programme Linux",
       "\x7f"
       "ELF"s +
           std::string(2000, 'x'),
       Controle::Invalide},
      {"archive ar d'autre chose", "!<arch>\ndebian-binarx"s + std::string(2000, 'x'), Controle::Invalide},
      {"en-tête coupé", entete.substr(0, 20), Controle::Invalide},
      {"vide", "", Controle::Invalide},
      {"un octet de plus", deb + "x", Controle::EmpreinteDifferente},
  };
  for (const auto& c : cas) {
    std::string calculee;
    EXPECT_EQ(controlerInstalleur(c.contenu, empreinte, calculee), c.attendu) << c.nom;
    // The computed digest is checked only when size and header passed.
    if (c.attendu != Controle::Invalide) {
      EXPECT_EQ(calculee, sha256Hex(c.contenu)) << c.nom;
    }
  }
  // Read in pieces, the header cut between two of them: the same answers.
  for (const auto& c : cas) {
    ControleInstalleur controle;
    // Three-byte pieces spread the 21-byte header over seven ajouter calls, so the check must
    // carry its state between pieces.
    for (std::size_t i = 0; i < c.contenu.size(); i += 3) controle.ajouter(std::string_view(c.contenu).substr(i, 3));
    std::string calculee;
    EXPECT_EQ(controle.resultat(empreinte, calculee), c.attendu) << c.nom;
  }

  // The last character alone differs: still refused.
  std::string presque = empreinte;
  // Only the last hex digit changes, so a comparison of anything less than the whole digest would
  // accept it.
  presque.back() = presque.back() == '0' ? '1' : '0';
  std::string calculee;
  EXPECT_EQ(controlerInstalleur(deb, presque, calculee), Controle::EmpreinteDifferente);
}

}  // namespace
