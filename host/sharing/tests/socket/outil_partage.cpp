/*
 * Runs the sharing tool as a child process and talks to it in lines of JSON. envoyer writes one
 * command, then reads output until a line carrying "resultat" or "erreur" appears. valeurResultat
 * turns such a line into a value or throws ErreurCommande. envoyer, tuer and fermer each take
 * mutex_ for their whole run, so one exchange finishes before another starts. termine_ marks the
 * process as gone after tuer or fermer, and from then on envoyer throws. Output read beyond an
 * answer stays in tampon_ for the next call.
 */
#include "sharing/tests/socket/outil_partage.hpp"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef TALVOR_OUTIL_PARTAGE
// The build can set this default, and the environment variable checked in cheminOutilPartage
// overrides it at run time.
#define TALVOR_OUTIL_PARTAGE "talvor-serveur-partage"
#endif

namespace talvor::partage::essai {

std::filesystem::path cheminOutilPartage() {
  // An empty variable counts as unset, so the built-in default is used.
  if (const char* e = std::getenv("TALVOR_OUTIL_PARTAGE"); e != nullptr && *e != '\0') return e;
  return TALVOR_OUTIL_PARTAGE;
}

// Checks that the path exists and this process may execute it. A relative path is resolved from
// the current directory.
bool outilPartageDisponible() { return ::access(cheminOutilPartage().c_str(), X_OK) == 0; }

OutilPartage::OutilPartage(const std::filesystem::path& localAppData) {
  auto env = environnementAvec({{"LOCALAPPDATA", localAppData.string()}});
  processus_ = lancer({cheminOutilPartage().string()}, env, true);
}

OutilPartage::~OutilPartage() { fermer(); }

Json OutilPartage::envoyer(const std::string& commande, const Json& arguments, std::chrono::milliseconds delai) {
  std::lock_guard verrou(mutex_);
  if (termine_) throw std::runtime_error("outil de partage arrêté");
  std::string ligne = Json{{"commande", commande}, {"arguments", arguments}}.dump() + "\n";
  std::size_t ecrit = 0;
  // write may accept only part of the line, so the loop sends the rest and retries after a signal.
  // A zero return is treated as a failure.
  while (ecrit < ligne.size()) {
    ssize_t n = ::write(processus_.entree, ligne.data() + ecrit, ligne.size() - ecrit);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("écriture vers l'outil impossible : " + std::string(std::strerror(errno)));
    ecrit += static_cast<std::size_t>(n);
  }
  // The deadline starts only once the command is fully written.
  auto fin = std::chrono::steady_clock::now() + delai;
  while (true) {
    // Complete lines already buffered are served before reading more. A partial line stays in
    // tampon_ until its newline arrives.
    auto nl = tampon_.find('\n');
    if (nl != std::string::npos) {
      std::string reponse = tampon_.substr(0, nl);
      tampon_.erase(0, nl + 1);
      Json j = Json::parse(reponse, nullptr, false);
      // Anything else on the output (a log line) is not an answer.
      if (j.is_object() && (j.contains("resultat") || j.contains("erreur"))) return j;
      continue;
    }
    auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
    if (reste.count() <= 0) throw std::runtime_error("pas de réponse de l'outil à « " + commande + " »");
    pollfd p{processus_.sortie, POLLIN, 0};
    int r = ::poll(&p, 1, static_cast<int>(reste.count()));
    if (r < 0 && errno == EINTR) continue;
    // A poll timeout returns 0 and goes back to the top, where the expired deadline throws.
    if (r <= 0) continue;
    char morceau[65536];
    ssize_t n = ::read(processus_.sortie, morceau, sizeof morceau);
    if (n < 0 && errno == EINTR) continue;
    // read returns 0 once the tool has closed its output, which means it has exited.
    if (n <= 0) throw std::runtime_error("l'outil s'est arrêté pendant « " + commande + " »");
    tampon_.append(morceau, static_cast<std::size_t>(n));
  }
}

Json valeurResultat(const Json& ligne) {
  if (ligne.contains("erreur"))
    throw ErreurCommande(ligne["erreur"].is_string() ? ligne["erreur"].get<std::string>() : ligne["erreur"].dump());
  const Json& v = ligne.at("resultat");
  if (v.is_string()) {
    // A string result that parses as JSON is replaced by the parsed value. "{\"ok\":true}" becomes
    // an object, while "bonjour" fails to parse and stays a string.
    Json j = Json::parse(v.get<std::string>(), nullptr, false);
    if (!j.is_discarded()) return j;
  }
  return v;
}

Json OutilPartage::resultat(const std::string& commande, const Json& arguments) {
  return valeurResultat(envoyer(commande, arguments));
}

void OutilPartage::tuer() {
  std::lock_guard verrou(mutex_);
  // Once termine_ is set, tuer and fermer both return at once, so the pipes are closed only one
  // time.
  if (termine_) return;
  ::kill(processus_.pid, SIGKILL);
  attendreFin(processus_.pid, std::chrono::seconds(10));
  ::close(processus_.entree);
  ::close(processus_.sortie);
  termine_ = true;
}

int OutilPartage::fermer() {
  std::lock_guard verrou(mutex_);
  if (termine_) return 0;
  ::close(processus_.entree);
  int code = attendreFin(processus_.pid, std::chrono::seconds(10));
  ::close(processus_.sortie);
  termine_ = true;
  return code;
}

}  // namespace talvor::partage::essai
