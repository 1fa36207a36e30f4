/*
 * Starts test child processes and talks to them through pipes. lancer copies argv and the
 * environment into null-terminated pointer arrays, has posix_spawn move the child's ends of two
 * pipes onto its standard output and input, and keeps only the parent's ends in a Processus.
 * lireJusquaFin drains the output end until a deadline. attendreFin reaps the child and kills it
 * once its own deadline passes.
 */
#include "sharing/tests/socket/processus.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace talvor::partage::essai {

namespace {

using Horloge = std::chrono::steady_clock;

// The pointers point into the strings' own buffers, so they stay valid only while `textes` lives
// unchanged. The trailing nullptr is the terminator the spawn calls need.
std::vector<char*> pointeurs(std::vector<std::string>& textes) {
  std::vector<char*> p;
  for (auto& t : textes) p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

// It has no destructor: lancer closes each end itself. O_CLOEXEC keeps both ends out of the child,
// except the ones dup2 places on its standard streams.
struct Tube {
  int lecture = -1;
  int ecriture = -1;
  Tube() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe2 : ") + std::strerror(errno));
    lecture = fds[0];
    ecriture = fds[1];
  }
};

}  // namespace

void ignorerSigpipe() { ::signal(SIGPIPE, SIG_IGN); }

// Drops every inherited entry whose name is a key of `changes`, then appends the changes. Example:
// PATH=/bin with {PATH: /x} gives PATH=/x, moved to the end. An entry with no '=' is matched on
// its whole text.
std::vector<std::string> environnementAvec(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entree(*e);
    auto nom = entree.substr(0, entree.find('='));
    if (changes.count(nom) == 0) env.push_back(std::move(entree));
  }
  for (const auto& [nom, valeur] : changes) env.push_back(nom + "=" + valeur);
  return env;
}

Processus lancer(const std::vector<std::string>& argv, const std::vector<std::string>& environnement, bool avecEntree) {
  ignorerSigpipe();
  // The copies are mutable, which gives pointeurs non-const char* from data(). The const inputs
  // cannot.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = environnement;
  auto pArgs = pointeurs(args);
  auto pEnv = pointeurs(env);

  // Both pipes are made even without avecEntree. The unused input pipe is closed below.
  Tube sortie;
  Tube entree;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sortie.ecriture, STDOUT_FILENO);
  if (avecEntree) {
    posix_spawn_file_actions_adddup2(&actions, entree.lecture, STDIN_FILENO);
  } else {
    // Without input the child reads /dev/null, not the test program's own standard input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  pid_t pid = -1;
  // An empty argv makes at() throw std::out_of_range before anything is spawned.
  int err = argv.at(0).find('/') == std::string::npos
                ? ::posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, pArgs.data(), pEnv.data())
                : ::posix_spawn(&pid, args[0].c_str(), &actions, nullptr, pArgs.data(), pEnv.data());
  // The parent closes its copies of the child's ends just after. Otherwise reads of `sortie` would
  // never see end of file once the child exits.
  posix_spawn_file_actions_destroy(&actions);
  ::close(sortie.ecriture);
  ::close(entree.lecture);
  if (err != 0) {
    ::close(sortie.lecture);
    ::close(entree.ecriture);
    throw std::runtime_error("Lancement impossible de " + argv[0] + " : " + std::strerror(err));
  }
  Processus p;
  p.pid = pid;
  p.sortie = sortie.lecture;
  if (avecEntree) {
    p.entree = entree.ecriture;
  } else {
    ::close(entree.ecriture);
  }
  return p;
}

// Polls waitpid without blocking every 10 ms. Example: exit(3) returns 3, and a child killed at
// the deadline returns 128 + SIGKILL. A waitpid error other than EINTR returns -1.
int attendreFin(pid_t pid, std::chrono::milliseconds delai) {
  auto fin = Horloge::now() + delai;
  int statut = 0;
  while (true) {
    pid_t r = ::waitpid(pid, &statut, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return -1;
    if (Horloge::now() >= fin) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &statut, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (WIFEXITED(statut)) return WEXITSTATUS(statut);
  if (WIFSIGNALED(statut)) return 128 + WTERMSIG(statut);
  return -1;
}

// The time left is recomputed each pass, so the whole read stays within `delai`. The loop stops on
// poll timeout, end of file or error, and returns what it has read so far. The fd is left open.
std::string lireJusquaFin(int fd, std::chrono::milliseconds delai) {
  std::string lu;
  auto fin = Horloge::now() + delai;
  char tampon[8192];
  while (true) {
    auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - Horloge::now()).count();
    if (reste <= 0) break;
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, static_cast<int>(reste));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    lu.append(tampon, static_cast<std::size_t>(n));
  }
  return lu;
}

}  // namespace talvor::partage::essai
