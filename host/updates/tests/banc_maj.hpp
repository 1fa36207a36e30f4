// What the update channel's end-to-end tests run against: certificates made by openssl for each
// test, Python's HTTPS server on 127.0.0.1, and the curl transport that reaches it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "updates/curl_transport.hpp"

namespace talvor::maj::essai {

namespace fs = std::filesystem;

// A certificate authority and a server certificate it signed for the publisher's two host names;
// a self-signed certificate for the same names, which nobody trusts.
struct Certificats {
  fs::path autorite;
  fs::path serveur, cleServeur;
  fs::path autoSigne, cleAutoSignee;
};
Certificats fabriquerCertificats(const fs::path& dossier);

// Python's HTTPS server (serveur_https_essai.py) serving `dossier` on 127.0.0.1; killed when
// destroyed.
class ServeurHttps {
 public:
  ServeurHttps(const fs::path& dossier, const fs::path& certificat, const fs::path& cle);
  ~ServeurHttps();
  ServeurHttps(const ServeurHttps&) = delete;
  ServeurHttps& operator=(const ServeurHttps&) = delete;
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// The system's curl exactly as the desktop program runs it, told in addition to trust the test's
// authority (alone: the system's store no longer counts) and to connect to the local server for
// the publisher's two host names on 443. Every other destination (a redirect to http:// on 80, any
// other host) goes to a closed local port, so no test ever reaches the network. Keeps the
// arguments of every call, to show that refused requests never reached curl.
class CurlEssai final : public maj::TransportCurl {
 public:
  CurlEssai(fs::path autorite, int port) : autorite_(std::move(autorite)), port_(port) {}
  plateforme::ProgramRun executer(const std::vector<std::string>& arguments, std::chrono::milliseconds delai,
                                  std::size_t sortieMax) const override;
  std::string nom() const override { return systeme_.nom(); }
  std::vector<std::vector<std::string>> appels() const;

 private:
  maj::CurlSysteme systeme_;
  fs::path autorite_;
  int port_;
  mutable std::mutex verrou_;
  mutable std::vector<std::vector<std::string>> appels_;
};

// The SHA-256 of a file as openssl computes it, in lower-case hexadecimal.
std::string empreinteOpenssl(const fs::path& fichier);

// The names in a folder (none when it does not exist), sorted.
std::vector<std::string> entrees(const fs::path& dossier);

void ecrire(const fs::path& fichier, const std::string& contenu);
std::string lire(const fs::path& fichier);

}  // namespace talvor::maj::essai
