// Wall-clock time in milliseconds since 1970 (UTC), behind an interface so tests can set it.
#pragma once

#include <cstdint>

namespace talvor::plateforme {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;
};

// The system clock; lives for the whole process.
const Clock& systemClock();

}  // namespace talvor::plateforme
