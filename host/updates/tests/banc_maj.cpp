/*
 * Builds what the update tests run against. openssl makes a test authority, a server certificate
 * it signs and a self-signed certificate. ServeurHttps starts the Python server and learns its
 * port from the first line the server writes. CurlEssai records each call and adds arguments that
 * point the publisher's hosts at that port before the system's curl runs. The certificates must
 * exist before a server starts, and the server's port must be known before a CurlEssai is built.
 * Small file helpers complete the bench.
 */
#include "updates/tests/banc_maj.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/run_program.hpp"
#include "sharing/tests/socket/processus.hpp"

namespace talvor::maj::essai {

namespace {

const fs::path kOpenssl = "/usr/bin/openssl";
constexpr const char* kNomsEditeur = "subjectAltName=DNS:www.talvor-app.com,DNS:talvor-app.com";

// Runs with a 60-second limit and throws when the run does not succeed. The message names the
// program, its first argument, and the start error or standard error, so a failed openssl step
// stops the test setup instead of leaving certificate files missing.
std::string executer(const fs::path& programme, const std::vector<std::string>& arguments) {
  plateforme::RunLimits limites;
  limites.timeout = std::chrono::seconds(60);
  auto run = plateforme::runProgram(programme, arguments, limites);
  if (!run.succeeded())
    throw std::runtime_error(programme.string() + " " + (arguments.empty() ? "" : arguments[0]) + " : " +
                             run.startError.value_or("") + run.err);
  return run.out;
}

// openssl req arguments that make a new P-256 key, unencrypted because of -nodes, written to
// `cle`.
std::vector<std::string> cleEc(const fs::path& cle) {
  return {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", cle.string()};
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Certificates are valid for 2 days and each call overwrites the files in `dossier`. The authority
// carries CA:TRUE and keyCertSign so curl accepts it as the issuer of the server certificate.
Certificats fabriquerCertificats(const fs::path& dossier) {
  fs::create_directories(dossier);
  Certificats c{dossier / "autorite.pem", dossier / "serveur.pem", dossier / "serveur.key", dossier / "auto-signe.pem",
                dossier / "auto-signe.key"};
  const fs::path cleAutorite = dossier / "autorite.key", demande = dossier / "serveur.csr";
  executer(kOpenssl,
           concat(concat({"req", "-x509"}, cleEc(cleAutorite)),
                  {"-out", c.autorite.string(), "-days", "2", "-subj", "/CN=Autorite d'essai TALVOR", "-addext",
                   "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"}));
  executer(kOpenssl, concat(concat({"req", "-new"}, cleEc(c.cleServeur)),
                            {"-out", demande.string(), "-subj", "/CN=www.talvor-app.com", "-addext", kNomsEditeur}));
  // -copy_extensions copyall carries the request's subjectAltName into the signed certificate, so
  // curl can match both host names against it.
  executer(kOpenssl,
           {"x509", "-req", "-in", demande.string(), "-CA", c.autorite.string(), "-CAkey", cleAutorite.string(),
            "-set_serial", "2", "-days", "2", "-copy_extensions", "copyall", "-out", c.serveur.string()});
  // Same names as the server certificate, but self-signed, so curl, which trusts only the test
  // authority, rejects it.
  executer(kOpenssl, concat(concat({"req", "-x509"}, cleEc(c.cleAutoSignee)),
                            {"-out", c.autoSigne.string(), "-days", "2", "-subj", "/CN=www.talvor-app.com", "-addext",
                             kNomsEditeur}));
  return c;
}

ServeurHttps::ServeurHttps(const fs::path& dossier, const fs::path& certificat, const fs::path& cle) {
  partage::essai::Processus p = partage::essai::lancer(
      {"/usr/bin/python3", TALVOR_SERVEUR_HTTPS, dossier.string(), certificat.string(), cle.string()},
      partage::essai::environnementAvec({}), false);
  pid_ = p.pid;
  // The first line is the port; an end of file first means the server could not start.
  std::string ligne;
  // Reads one byte at a time so nothing past the port line is consumed. The loop also ends at end
  // of file, leaving `ligne` empty or partial.
  char c = 0;
  while (::read(p.sortie, &c, 1) == 1 && c != '\n') ligne.push_back(c);
  ::close(p.sortie);
  // std::stoi throws on empty or non-numeric text. The server is then killed and waited for, so no
  // process outlives the failed constructor.
  try {
    port_ = std::stoi(ligne);
  } catch (const std::exception&) {
    ::kill(pid_, SIGKILL);
    partage::essai::attendreFin(pid_, std::chrono::seconds(10));
    throw std::runtime_error("serveur HTTPS d'essai non démarré : « " + ligne + " »");
  }
}

// SIGTERM, then a wait of at most 10 seconds for the server to end.
ServeurHttps::~ServeurHttps() {
  ::kill(pid_, SIGTERM);
  partage::essai::attendreFin(pid_, std::chrono::seconds(10));
}

// The arguments are recorded under the lock before curl runs, so appels() also lists calls that
// later fail. Tests that expect no curl call rely on this.
plateforme::ProgramRun CurlEssai::executer(const std::vector<std::string>& arguments, std::chrono::milliseconds delai,
                                           std::size_t sortieMax) const {
  {
    std::lock_guard l(verrou_);
    appels_.push_back(arguments);
  }
  const std::string local = ":127.0.0.1:" + std::to_string(port_);
  std::vector<std::string> a = arguments;
  // After "--disable", which curl reads only in the first place.
  a.insert(a.begin() + 1, {"--cacert", autorite_.string(), "--connect-to", "www.talvor-app.com:443" + local,
                           "--connect-to", "talvor-app.com:443" + local, "--connect-to", "::127.0.0.1:1"});
  return systeme_.executer(a, delai, sortieMax);
}

// Returns a copy taken under the lock, so callers can index it while other calls keep recording.
std::vector<std::vector<std::string>> CurlEssai::appels() const {
  std::lock_guard l(verrou_);
  return appels_;
}

// With -r, openssl prints the digest, a space, then "*" and the file name. Everything before the
// first space is the lower-case digest.
std::string empreinteOpenssl(const fs::path& fichier) {
  // "<hex> *<file>"
  std::string sortie = executer(kOpenssl, {"dgst", "-sha256", "-r", fichier.string()});
  return sortie.substr(0, sortie.find(' '));
}

// The error_code overload turns a missing folder into an empty list instead of an exception.
// Sorting makes comparisons with expected lists independent of the directory's order.
std::vector<std::string> entrees(const fs::path& dossier) {
  std::vector<std::string> noms;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dossier, ec)) noms.push_back(e.path().filename().string());
  std::sort(noms.begin(), noms.end());
  return noms;
}

// Creates the parent folders first. Binary mode writes the bytes exactly as given.
void ecrire(const fs::path& fichier, const std::string& contenu) {
  fs::create_directories(fichier.parent_path());
  std::ofstream(fichier, std::ios::binary) << contenu;
}

// Reads the whole file in binary mode into a string.
std::string lire(const fs::path& fichier) {
  std::ifstream in(fichier, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace talvor::maj::essai
