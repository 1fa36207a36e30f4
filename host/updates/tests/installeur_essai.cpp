// Stands in for an update installer in the update channel's tests: writes how it was started
// (its argument count, whether it leads a session of its own) to the file named by
// TALVOR_ESSAI_MARQUEUR, whole or not at all.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char**) {
  const char* marqueur = std::getenv("TALVOR_ESSAI_MARQUEUR");
  if (!marqueur || !*marqueur) return 1;
  const std::string partiel = std::string(marqueur) + ".partiel";
  std::FILE* f = std::fopen(partiel.c_str(), "w");
  if (!f) return 1;
  std::fprintf(f, "arguments=%d\nsession=%d\n", argc - 1, getsid(0) == getpid() ? 1 : 0);
  if (std::fclose(f) != 0) return 1;
  return std::rename(partiel.c_str(), marqueur) == 0 ? 0 : 1;
}
