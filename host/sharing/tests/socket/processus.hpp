// Child processes for the tests: started with posix_spawn (never through a shell), with pipes
// to their standard input and output when asked.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace talvor::partage::essai {

struct Processus {
  pid_t pid = -1;
  int entree = -1;  // write end of the child's standard input, or -1
  int sortie = -1;  // read end of the child's standard output
};

// The current environment with some variables replaced or added.
std::vector<std::string> environnementAvec(const std::map<std::string, std::string>& changes);

// argv[0] is searched in PATH when it holds no "/". Throws std::runtime_error when the start fails.
Processus lancer(const std::vector<std::string>& argv, const std::vector<std::string>& environnement, bool avecEntree);

// Waits for the child; kills it (SIGKILL) when it has not ended within `delai`.
// Returns the exit code, 128 + signal for a child ended by a signal.
int attendreFin(pid_t pid, std::chrono::milliseconds delai);

// Reads until end of file or until `delai` has passed; returns what was read.
std::string lireJusquaFin(int fd, std::chrono::milliseconds delai);

// A write to a closed pipe or socket must fail with EPIPE rather than end the test program.
void ignorerSigpipe();

}  // namespace talvor::partage::essai
