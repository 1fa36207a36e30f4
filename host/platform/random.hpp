// The system's cryptographic random source.
#pragma once

#include <cstddef>

namespace talvor::plateforme {

// Fills `size` bytes; throws std::runtime_error if the system source fails.
void randomBytes(unsigned char* out, std::size_t size);

}  // namespace talvor::plateforme
