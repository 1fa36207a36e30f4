// Stands in for the desktop's package installer in the update channel's tests (the handler that
// xdg-open picks for a Debian package): writes how it was started (its argument count, the package
// it was given, its session) to the file named by TALVOR_ESSAI_MARQUEUR, whole or not at all.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* marqueur = std::getenv("TALVOR_ESSAI_MARQUEUR");
  if (!marqueur || !*marqueur) return 1;
  const std::string partiel = std::string(marqueur) + ".partiel";
  std::FILE* f = std::fopen(partiel.c_str(), "w");
  if (!f) return 1;
  std::fprintf(f, "arguments=%d\npaquet=%s\nsession=%ld\n", argc - 1, argc > 1 ? argv[1] : "",
               static_cast<long>(getsid(0)));
  if (std::fclose(f) != 0) return 1;
  return std::rename(partiel.c_str(), marqueur) == 0 ? 0 : 1;
}
