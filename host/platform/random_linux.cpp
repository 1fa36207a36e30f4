/*
 * Fills the buffer from getrandom in a loop, because one call may return fewer bytes than asked.
 * An interrupted call is retried, and any other failure throws.
 */
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

#include "random.hpp"

namespace talvor::plateforme {

void randomBytes(unsigned char* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::getrandom(out + done, size - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("Source aléatoire du système indisponible");
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace talvor::plateforme
