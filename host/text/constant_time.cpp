#include "constant_time.hpp"

namespace talvor::texte {

bool equalConstantTime(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  // Keep the compiler from turning the loop back into an early exit.
  volatile unsigned char result = diff;
  return result == 0;
}

}  // namespace talvor::texte
