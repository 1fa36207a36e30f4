/*
 * Supplies the real wall clock: one process-wide instance whose nowMs reads the system clock in
 * milliseconds since the epoch.
 */
#include "clock.hpp"

#include <chrono>

namespace talvor::plateforme {

namespace {
class SystemClock final : public Clock {
 public:
  std::int64_t nowMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};
}  // namespace

const Clock& systemClock() {
  static const SystemClock clock;
  return clock;
}

}  // namespace talvor::plateforme
