/*
 * Runs the curl binary for one request and splits its stdout into the body and the HTTP status.
 */
#include "sharing/tests/socket/curl.hpp"

#include <unistd.h>

#include <chrono>
#include <vector>

#include "sharing/tests/socket/processus.hpp"

namespace talvor::partage::essai {

ReponseCurl curl(std::uint16_t port, const std::string& methode, const std::string& chemin, const Json& corps,
                 const std::string& jeton) {
  // `-w` adds a newline and the status code after the body; `--noproxy "*"` keeps any proxy
  // settings out of the way.
  std::vector<std::string> args = {"curl", "-s",    "-S", "--noproxy",     "*", "--max-time", "20",
                                   "-X",   methode, "-w", "\n%{http_code}"};
  if (!jeton.empty()) args.insert(args.end(), {"-H", "Authorization: Bearer " + jeton});
  if (!corps.is_null())
    args.insert(args.end(), {"-H", "Content-Type: application/json", "--data-binary", corps.dump()});
  args.push_back("http://127.0.0.1:" + std::to_string(port) + chemin);

  Processus p = lancer(args, environnementAvec({}), false);
  std::string sortie = lireJusquaFin(p.sortie, std::chrono::seconds(30));
  ::close(p.sortie);
  ReponseCurl r;
  r.codeSortie = attendreFin(p.pid, std::chrono::seconds(5));
  // The last newline splits body from status: "{\"ok\":true}\n200" gives corps "{\"ok\":true}" and
  // statut 200. With no newline, both stay at their defaults.
  auto nl = sortie.rfind('\n');
  if (nl != std::string::npos) {
    r.corps = sortie.substr(0, nl);
    r.statut = std::atoi(sortie.c_str() + nl + 1);
  }
  return r;
}

}  // namespace talvor::partage::essai
