// Both update commands end to end: the real command table, the system's curl, a local HTTPS server
// with certificates made for the test, real files in a temporary local data folder, a real Debian
// package, and the system's xdg-open handing it to a test program set as the desktop's installer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <thread>

#include "bridge/command_table.hpp"
#include "platform/platform.hpp"
#include "platform/run_program.hpp"
#include "tests/temp_folder.hpp"
#include "updates/tests/banc_maj.hpp"
#include "updates/update_commands.hpp"
#include "updates/update_messages.hpp"

namespace {

namespace fs = std::filesystem;
using talvor::CommandOutcome;
using talvor::CommandTable;
using talvor::Json;
using namespace talvor::maj::essai;
using namespace std::string_literals;

// Manifest address on the www host. Tests append kRequete to it.
constexpr const char* kManifeste = "https://www.talvor-app.com/wp-json/talvor/v2/update/manifest";
constexpr const char* kRequete = "?app=velisa&current=2.1.0&platform=linux";
// The package name used both as the served file and as nomFichier. It already has the system's
// .deb extension.
constexpr const char* kNom = "TALVOR_velisa_v2.2.0.deb";
// The start of a Debian package: the ar archive signature followed by the first member's name.
// Cases below vary either part to show the header check.
const std::string kEnteteDeb = "!<arch>\ndebian-binary";
// Download address on the www host, served from site()/telechargements.
const std::string kTelechargement = "https://www.talvor-app.com/telechargements/"s + kNom;

// Each test gets a new temporary folder, environment, certificates, server, curl transport,
// platform and command table. racine_ is declared first, so it is destroyed after every member
// that uses files inside it.
class CanalMaj : public ::testing::Test {
 protected:
  // Order matters: the environment comes first, then certificates before the server that loads
  // them, then the server's port before the CurlEssai that connects to it, and the command table
  // last, since it takes the transport.
  void SetUp() override {
    // Set before any thread of ours starts: the installer started later inherits the marker's name.
    local_ = std::make_unique<talvor::essai::ScopedEnv>("LOCALAPPDATA", (racine_.path() / "local").c_str());
    marqueurEnv_ = std::make_unique<talvor::essai::ScopedEnv>("TALVOR_ESSAI_MARQUEUR", marqueur().c_str());
    // A user's curl configuration that would trust any server: never read.
    const fs::path config = racine_.path() / "config-curl";
    // HOME, CURL_HOME and XDG_CONFIG_HOME all point to this folder, so curl would find the file
    // whichever variable it consulted. The untrusted-server tests then show the file has no
    // effect.
    ecrire(config / ".curlrc", "insecure\n");
    for (const char* nom : {"HOME", "CURL_HOME", "XDG_CONFIG_HOME"})
      configCurl_.push_back(std::make_unique<talvor::essai::ScopedEnv>(nom, config.c_str()));
    // The desktop's handler for Debian packages, as xdg-open finds it outside any named desktop:
    // the test program, declared the default in the user's mimeapps.list.
    const fs::path applications = racine_.path() / "donnees-xdg";
    // Exec passes the file with %f, so the test installer receives the package path as its only
    // argument. MimeType declares it for Debian packages.
    ecrire(applications / "applications" / "talvor-essai-installateur.desktop",
           "[Desktop Entry]\nType=Application\nName=Installateur d'essai\nExec="s + TALVOR_ESSAI_INSTALLEUR +
               " %f\nMimeType=application/vnd.debian.binary-package;\n");
    // Placed in XDG_CONFIG_HOME, which points to `config`, so this mimeapps.list makes the test
    // installer the default for Debian packages.
    ecrire(config / "mimeapps.list",
           "[Default Applications]\napplication/vnd.debian.binary-package=talvor-essai-installateur.desktop\n");
    configCurl_.push_back(std::make_unique<talvor::essai::ScopedEnv>("XDG_DATA_HOME", applications.c_str()));
    configCurl_.push_back(std::make_unique<talvor::essai::ScopedEnv>("XDG_DATA_DIRS", applications.c_str()));
    // A DISPLAY value is set, and every variable that names a desktop, plus BROWSER, is unset
    // below (nullptr), so xdg-open cannot pick a desktop-specific opener.
    configCurl_.push_back(std::make_unique<talvor::essai::ScopedEnv>("DISPLAY", ":talvor-essai"));
    for (const char* nom : {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                            "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "BROWSER"})
      configCurl_.push_back(std::make_unique<talvor::essai::ScopedEnv>(nom, nullptr));
    certificats_ = fabriquerCertificats(racine_.path() / "certificats");
    serveur_ = std::make_unique<ServeurHttps>(site(), certificats_.serveur, certificats_.cleServeur);
    curl_ = std::make_shared<CurlEssai>(certificats_.autorite, serveur_->port());
    plateforme_ = talvor::plateforme::createPlatform();
    talvor::maj::registerUpdateCommands(table_, *plateforme_, curl_);
  }

  fs::path site() const { return racine_.path() / "site"; }
  // Where the commands store the installer: under the LOCALAPPDATA folder set in SetUp.
  fs::path updates() const { return racine_.path() / "local" / "TALVOR" / "updates"; }
  fs::path marqueur() const { return racine_.path() / "installeur-lance"; }

  // The test package, served under `nom`.
  std::string servirInstalleur(const std::string& nom = kNom) {
    const fs::path servi = site() / "telechargements" / nom;
    fs::create_directories(servi.parent_path());
    // Copies the real test package; overwrite_existing lets a test serve it again under the same
    // name. The openssl digest returned becomes the sha256Attendu the tests send.
    fs::copy_file(TALVOR_PAQUET_ESSAI, servi, fs::copy_options::overwrite_existing);
    return empreinteOpenssl(servi);
  }

  // Static overloads take a table, so tests that build their own table (untrusted server, missing
  // curl) use the same request shapes.
  static CommandOutcome manifeste(const CommandTable& table, const std::string& url) {
    return table.dispatch("verifier_manifeste_maj_http", Json{{"url", url}});
  }
  CommandOutcome manifeste(const std::string& url) const { return manifeste(table_, url); }

  static CommandOutcome installer(const CommandTable& table, const std::string& url, const std::string& nom,
                                  const std::string& sha256) {
    return table.dispatch("telecharger_et_lancer_maj_exe",
                          Json{{"url", url}, {"nomFichier", nom}, {"sha256Attendu", sha256}});
  }
  CommandOutcome installer(const std::string& url, const std::string& nom, const std::string& sha256) const {
    return installer(table_, url, nom, sha256);
  }

  // The marker the started installer writes, waited for (a failing test stops waiting at last).
  std::string marqueurEcrit() const {
    // Polls every 20 ms for at most 30 seconds. After the limit, lire runs anyway and the test's
    // expectations report the absence.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(marqueur()) && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return lire(marqueur());
  }

  talvor::essai::TempFolder racine_;
  std::unique_ptr<talvor::essai::ScopedEnv> local_, marqueurEnv_;
  std::vector<std::unique_ptr<talvor::essai::ScopedEnv>> configCurl_;
  Certificats certificats_;
  std::unique_ptr<ServeurHttps> serveur_;
  std::shared_ptr<CurlEssai> curl_;
  std::unique_ptr<talvor::plateforme::Platform> plateforme_;
  CommandTable table_;
};

// The commands' answer is a JSON text, as the page reads it.
Json lireReponse(const CommandOutcome& r) {
  // Both expectations are non-fatal. When the value is not a string, a null Json is returned, so
  // later comparisons fail instead of the test throwing.
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.value.is_string());
  return r.value.is_string() ? Json::parse(r.value.get<std::string>()) : Json();
}

TEST_F(CanalMaj, LesDeuxCommandesTournentSurLesFilsDeTravail) {
  EXPECT_EQ(table_.execution("verifier_manifeste_maj_http"), talvor::Execution::Worker);
  EXPECT_EQ(table_.execution("telecharger_et_lancer_maj_exe"), talvor::Execution::Worker);
}

// Two address forms: the REST path on the www host, and index.php with rest_route on the bare
// host. index.php serves the body plus a space, so each result shows which file answered. The "é"
// checks that non-ASCII bytes pass through unchanged.
TEST_F(CanalMaj, ManifesteLuAuxDeuxAdressesAvecEtSansWww) {
  const std::string corps = R"({"ok":true,"latest_version":"2.2.0","slug":"velisa","message":"é"})";
  ecrire(site() / "wp-json/talvor/v2/update/manifest", corps);
  ecrire(site() / "index.php", corps + " ");

  Json r = lireReponse(manifeste(kManifeste + std::string(kRequete)));
  EXPECT_EQ(r, (Json{{"status", 200}, {"body", corps}, {"error", ""}}));

  r = lireReponse(manifeste("https://talvor-app.com/index.php?rest_route=/talvor/v2/update/manifest&app=velisa"));
  EXPECT_EQ(r, (Json{{"status", 200}, {"body", corps + " "}, {"error", ""}}));

  ASSERT_EQ(curl_->appels().size(), 2u);
  // curl's last argument is the address exactly as the page gave it.
  EXPECT_EQ(curl_->appels()[0].back(), kManifeste + std::string(kRequete));
}

// With no file served, the server's 404 reaches the page as the status, with an empty error. It is
// not a command failure.
TEST_F(CanalMaj, ManifesteAbsentDonneLeStatutDuServeur) {
  Json r = lireReponse(manifeste(kManifeste + std::string(kRequete)));
  EXPECT_EQ(r["status"], 404);
  EXPECT_EQ(r["error"], "");
}

// A second server on another port uses the self-signed certificate. A separate table and CurlEssai
// aim at it, while the fixture's server stays up.
TEST_F(CanalMaj, ManifesteDUnServeurNonCertifieRefuseSansReponse) {
  ecrire(site() / "wp-json/talvor/v2/update/manifest", R"({"ok":true})");
  // Self-signed for the right names, but signed by nobody the program trusts.
  ServeurHttps nonCertifie(site(), certificats_.autoSigne, certificats_.cleAutoSignee);
  CommandTable table;
  talvor::maj::registerUpdateCommands(table, *plateforme_,
                                      std::make_shared<CurlEssai>(certificats_.autorite, nonCertifie.port()));
  Json r = lireReponse(manifeste(table, kManifeste + std::string(kRequete)));
  EXPECT_EQ(r["status"], 0);
  EXPECT_EQ(r["body"], "");
  // Status 0 and an empty body, because the TLS check fails before any HTTP answer. The error is
  // curl's own message, here code 60.
  EXPECT_TRUE(r["error"].get<std::string>().starts_with("curl: (60) SSL certificate problem")) << r["error"];
}

TEST_F(CanalMaj, ManifesteRedirigeVersHttpNonSuivi) {
  ecrire(site() / "wp-json/talvor/v2/update/manifest", R"({"ok":true})");
  ecrire(site() / "wp-json/talvor/v2/update/manifest.redirection",
         "http://www.talvor-app.com/wp-json/talvor/v2/update/manifest");
  Json r = lireReponse(manifeste(kManifeste + std::string(kRequete)));
  // Because of --proto =https, curl does not follow the redirect. The status is therefore the 302
  // itself, with an empty body and curl's code 1 message.
  EXPECT_EQ(r["status"], 302);
  EXPECT_EQ(r["body"], "");
  EXPECT_EQ(r["error"], R"(curl: (1) Protocol "http" not supported or disabled in libcurl)");
}

TEST_F(CanalMaj, AdressesRefuseesAvantQueCurlNeTourne) {
  // Refused forms: plain http, a look-alike host that only begins with the publisher's name,
  // another host, and a path that climbs out with "..".
  const char* manifestes[] = {
      "http://www.talvor-app.com/wp-json/talvor/v2/update/manifest?app=velisa",
      "https://www.talvor-app.com.exemple.invalid/wp-json/talvor/v2/update/manifest",
      "https://exemple.invalid/wp-json/talvor/v2/update/manifest",
      "https://www.talvor-app.com/wp-json/talvor/v2/update/manifest/../../../wp-admin/",
  };
  for (const char* url : manifestes) {
    CommandOutcome r = manifeste(url);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_EQ(r.error, talvor::maj::kRefusAdresseManifeste) << url;
  }
  // The package is served, so each refusal below comes from the address alone and not from a
  // missing file.
  const std::string empreinte = servirInstalleur();
  const std::string telechargements[] = {
      "http://www.talvor-app.com/telechargements/"s + kNom,
      "https://www.talvor-app.com.exemple.invalid/telechargements/"s + kNom,
      "https://www.talvor-app.com:443/telechargements/"s + kNom,
      "https://www.talvor-app.com",
      "file://"s + (site() / "telechargements" / kNom).string(),
  };
  for (const auto& url : telechargements) {
    CommandOutcome r = installer(url, kNom, empreinte);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_EQ(r.error, talvor::maj::kRefusAdresseTelechargement) << url;
  }
  // No curl call at all, and no updates folder created: every refusal happens before both.
  EXPECT_TRUE(curl_->appels().empty());
  EXPECT_FALSE(fs::exists(updates()));
}

TEST_F(CanalMaj, PaquetVerifieEnregistreEtConfieALInstallateurDuBureau) {
  const std::string empreinte = servirInstalleur();
  std::string majuscules = empreinte;
  for (char& c : majuscules) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  // The digest is sent in upper case with surrounding spaces and a line feed. Success shows it is
  // trimmed and lowered before comparison, and r["sha256"] is expected in lower case.
  Json r = lireReponse(installer(kTelechargement, kNom, "  " + majuscules + "\n"));
  const fs::path chemin = updates() / kNom;
  EXPECT_EQ(r["ok"], true);
  EXPECT_EQ(r["path"], chemin.string());
  EXPECT_EQ(r["sha256"], empreinte);
  EXPECT_EQ(r["message"], talvor::maj::kInstalleurLance);

  // Handed the package alone, outside the host's session; nothing else left in the folder.
  const std::string lance = marqueurEcrit();
  // arguments=1 and paquet=<path>: the installer got exactly one argument, the saved file's full
  // path.
  EXPECT_TRUE(lance.starts_with("arguments=1\npaquet=" + chemin.string() + "\nsession=")) << lance;
  // The session id the installer wrote differs from the test process's own, so it was started in a
  // session of its own.
  EXPECT_NE(std::stol(lance.substr(lance.rfind("session=") + 8)), static_cast<long>(::getsid(0)));
  EXPECT_EQ(entrees(updates()), std::vector<std::string>{kNom});
  EXPECT_EQ(empreinteOpenssl(chemin), empreinte);
  // The user's own file, read by the installer; nothing to run.
  struct stat s {};
  ASSERT_EQ(::stat(chemin.c_str(), &s), 0);
  // Only the owner's read and write bits are set: no execute bits and no set-id bits.
  EXPECT_EQ(s.st_mode & 07777, 0600u);
}

TEST_F(CanalMaj, NomParDefautEtExtensionDuSysteme) {
  const std::string empreinte = servirInstalleur();
  // An empty nomFichier gives the default name with the system's .deb extension.
  Json r = lireReponse(installer(kTelechargement, "", empreinte));
  EXPECT_EQ(r["path"], (updates() / "talvor-update-setup.deb").string());
  EXPECT_TRUE(marqueurEcrit().starts_with("arguments=1\npaquet=" + (updates() / "talvor-update-setup.deb").string()));
  // The marker is removed between calls so a stale marker cannot satisfy a later check. Only the
  // first call waits for the installer.
  fs::remove(marqueur());
  // A name that climbs out with "../" does not escape the folder; the expected result is the same
  // default name.
  r = lireReponse(installer(kTelechargement, "../../nouvelle version", empreinte));
  EXPECT_EQ(r["path"], (updates() / "talvor-update-setup.deb").string());
  fs::remove(marqueur());
  r = lireReponse(installer(kTelechargement, "nouvelle version", empreinte));
  // A plain name keeps its space and gets .deb appended. The earlier default-named file is
  // replaced, so the folder ends with exactly two entries.
  EXPECT_EQ(r["path"], (updates() / "nouvelle version.deb").string());
  EXPECT_EQ(entrees(updates()), (std::vector<std::string>{"nouvelle version.deb", "talvor-update-setup.deb"}));
}

// In the first five cases the expected digest is the served content's own, so only the size or
// header check can reject them. "1000 octets" has the right header but is below the 1024-byte
// minimum. PK, MZ and ELF are other formats. The ar case has a different first member. "autre
// empreinte" passes both checks but is compared with the real package's digest.
TEST_F(CanalMaj, InstalleursRefusesSansRienLaisserQuiPuisseEtreLance) {
  const std::string deb = empreinteOpenssl(TALVOR_PAQUET_ESSAI);
  const std::string autre = kEnteteDeb + std::string(4096, 'x');
  ecrire(site() / "autre.bin", autre);
  const std::string empreinteAutre = empreinteOpenssl(site() / "autre.bin");
  struct Cas {
    const char* nom;
    std::string contenu;  // empty: nothing served
    std::string empreinte;
    std::string_view message;
  } cas[] = {
      {"1000 octets", kEnteteDeb + std::string(1000 - kEnteteDeb.size(), 'x'), "", talvor::maj::kInstalleurInvalide},
      {"archive PK", "PK\x03\x04"s + std::string(4096, 'x'), "", talvor::maj::kInstalleurInvalide},
      {"programme Windows", "MZ"s + std::string(4096, 'x'), "", talvor::maj::kInstalleurInvalide},
      {"programme Linux",
       "\x7f"
       "ELF"s +
           std::string(4096, 'x'),
       "", talvor::maj::kInstalleurInvalide},
      {"archive ar d'autre chose", "!<arch>\nbinaire-autre"s + std::string(4096, 'x'), "",
       talvor::maj::kInstalleurInvalide},
      {"autre empreinte", autre, deb, talvor::maj::kEmpreinteRefusee},
      {"absent (404)", "", deb, talvor::maj::kTelechargementInterrompu},
  };
  for (const auto& c : cas) {
    // The same served path is reused; it is removed first so "absent (404)" really serves nothing.
    const fs::path servi = site() / "telechargements" / kNom;
    fs::remove(servi);
    std::string empreinte = c.empreinte;
    if (!c.contenu.empty()) {
      ecrire(servi, c.contenu);
      if (empreinte.empty()) empreinte = empreinteOpenssl(servi);
    }
    CommandOutcome r = installer(kTelechargement, kNom, empreinte);
    EXPECT_FALSE(r.ok) << c.nom;
    EXPECT_EQ(r.error, c.message) << c.nom;
    // After every refusal the updates folder holds no entries, whether it was never created or
    // emptied again. The marker check after the loop shows the installer never started.
    EXPECT_EQ(entrees(updates()), std::vector<std::string>{}) << c.nom;
  }
  (void)empreinteAutre;
  EXPECT_FALSE(fs::exists(marqueur()));
}

TEST_F(CanalMaj, TelechargementRedirigeVersHttpOuServeurNonCertifieInterrompu) {
  const std::string empreinte = servirInstalleur();
  // The download answers with a redirect to plain http, which curl refuses to follow, so the
  // command reports an interrupted download.
  ecrire(site() / "telechargements" / (std::string(kNom) + ".redirection"),
         "http://www.talvor-app.com/telechargements/"s + kNom);
  CommandOutcome r = installer(kTelechargement, kNom, empreinte);
  EXPECT_EQ(r.error, talvor::maj::kTelechargementInterrompu);
  EXPECT_EQ(entrees(updates()), std::vector<std::string>{});

  fs::remove(site() / "telechargements" / (std::string(kNom) + ".redirection"));
  // The same download from a server whose certificate nobody trusts ends the same way, and nothing
  // is kept.
  ServeurHttps nonCertifie(site(), certificats_.autoSigne, certificats_.cleAutoSignee);
  CommandTable table;
  talvor::maj::registerUpdateCommands(table, *plateforme_,
                                      std::make_shared<CurlEssai>(certificats_.autorite, nonCertifie.port()));
  r = installer(table, kTelechargement, kNom, empreinte);
  EXPECT_EQ(r.error, talvor::maj::kTelechargementInterrompu);
  EXPECT_EQ(entrees(updates()), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(marqueur()));
}

TEST_F(CanalMaj, EmpreinteAttendueInvalideRefuseeAvantQueCurlNeTourne) {
  const std::string empreinte = servirInstalleur();
  // 63 digits, 65 digits, 64 characters ending in "g", and an empty string: each is refused before
  // any download.
  for (const std::string& attendue :
       {empreinte.substr(0, 63), empreinte + "0", empreinte.substr(0, 63) + "g", std::string()}) {
    CommandOutcome r = installer(kTelechargement, kNom, attendue);
    EXPECT_EQ(r.error, talvor::maj::kEmpreinteAttendueInvalide) << attendue;
  }
  EXPECT_TRUE(curl_->appels().empty());
  EXPECT_FALSE(fs::exists(updates()));
}

TEST_F(CanalMaj, UnTelechargementRefuseLaisseLInstalleurVerifiePrecedent) {
  const std::string empreinte = servirInstalleur();
  // The first download succeeds and starts the installer. Its marker is removed so the check at
  // the end shows the second attempt started nothing.
  ASSERT_TRUE(installer(kTelechargement, kNom, empreinte).ok);
  EXPECT_TRUE(marqueurEcrit().starts_with("arguments=1\n"));
  fs::remove(marqueur());

  // New content with a valid header and enough bytes, but a different digest from the one still
  // expected.
  ecrire(site() / "telechargements" / kNom, kEnteteDeb + std::string(4096, 'y'));
  CommandOutcome r = installer(kTelechargement, kNom, empreinte);
  EXPECT_EQ(r.error, talvor::maj::kEmpreinteRefusee);
  // The refused download leaves the earlier verified file in place, byte for byte, as its openssl
  // digest shows.
  EXPECT_EQ(entrees(updates()), std::vector<std::string>{kNom});
  EXPECT_EQ(empreinteOpenssl(updates() / kNom), empreinte);
  EXPECT_FALSE(fs::exists(marqueur()));
}

TEST_F(CanalMaj, LesRestesDUnTelechargementCoupeSontEffaces) {
  // A hidden leftover named "." + package + a suffix, as a cut download would leave it, next to an
  // unrelated file.
  ecrire(updates() / ("."s + kNom + ".a1B2c3"), std::string(5000, 'z'));
  ecrire(updates() / "autre-fichier", "garde");
  const std::string empreinte = servirInstalleur();
  ASSERT_TRUE(installer(kTelechargement, kNom, empreinte).ok);
  // The leftover is gone and the unrelated file remains. kNom starts with an upper-case letter,
  // which sorts before "autre-fichier" in byte order.
  EXPECT_EQ(entrees(updates()), (std::vector<std::string>{kNom, "autre-fichier"}));
}

TEST_F(CanalMaj, SansDossierDeDonneesLocales) {
  const std::string empreinte = servirInstalleur();
  // A relative LOCALAPPDATA is not accepted as the local data folder.
  talvor::essai::ScopedEnv relatif("LOCALAPPDATA", "relatif");
  CommandOutcome r = installer(kTelechargement, kNom, empreinte);
  EXPECT_EQ(r.error, std::string(talvor::maj::kDossierInaccessible) + "dossier des données locales introuvable");
  // The command fails before curl runs: the folder is checked before any download.
  EXPECT_TRUE(curl_->appels().empty());
}

// A system where curl is missing: the same arguments, given to a program that does not exist.
class CurlAbsent final : public talvor::maj::TransportCurl {
 public:
  // Forwards the same time and output limits, but runs a path that does not exist, so the run
  // reports a start error.
  talvor::plateforme::ProgramRun executer(const std::vector<std::string>& arguments, std::chrono::milliseconds delai,
                                          std::size_t sortieMax) const override {
    talvor::plateforme::RunLimits limites;
    limites.timeout = delai;
    limites.maxOutput = sortieMax;
    return talvor::plateforme::runProgram("/talvor-essai-absent/curl", arguments, limites);
  }
  std::string nom() const override { return "curl"; }
};

TEST_F(CanalMaj, SansCurlAucuneReponseEtAucunFichier) {
  CommandTable table;
  talvor::maj::registerUpdateCommands(table, *plateforme_, std::make_shared<CurlAbsent>());
  Json r = lireReponse(manifeste(table, kManifeste + std::string(kRequete)));
  // The manifest command still succeeds, with status 0 and "curl: " followed by the system's text.
  EXPECT_EQ(r, (Json{{"status", 0}, {"body", ""}, {"error", "curl: No such file or directory"}}));

  CommandOutcome i = installer(table, kTelechargement, kNom, servirInstalleur());
  // The download command fails instead, with kTelechargementImpossible followed by the same system
  // text, and stores nothing.
  EXPECT_EQ(i.error, std::string(talvor::maj::kTelechargementImpossible) + "No such file or directory");
  EXPECT_EQ(entrees(updates()), std::vector<std::string>{});
}

TEST_F(CanalMaj, ArgumentManquantNommeLaCommandeEtLaCle) {
  // "nom" is sent instead of "nomFichier". The error names both the command and the missing key,
  // and curl is never called.
  CommandOutcome r = table_.dispatch("telecharger_et_lancer_maj_exe", Json{{"url", kTelechargement}, {"nom", kNom}});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("telecharger_et_lancer_maj_exe"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("nomFichier"), std::string::npos) << r.error;
  EXPECT_TRUE(curl_->appels().empty());
}

}  // namespace
