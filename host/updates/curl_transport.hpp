// How the update commands run curl. The desktop program runs the system's own curl with the
// system's trust store (CurlSysteme); only the update channel's tests hand in another transport,
// one that also trusts their local server.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/run_program.hpp"

namespace talvor::maj {

class TransportCurl {
 public:
  virtual ~TransportCurl() = default;
  // Runs curl with `arguments` (the first one is "--disable") to its end, killed past `delai` or
  // when it writes more than `sortieMax` bytes on one stream.
  virtual plateforme::ProgramRun executer(const std::vector<std::string>& arguments, std::chrono::milliseconds delai,
                                          std::size_t sortieMax) const = 0;
  // How error texts name the program ("curl").
  virtual std::string nom() const = 0;
};

class CurlSysteme final : public TransportCurl {
 public:
  plateforme::ProgramRun executer(const std::vector<std::string>& arguments, std::chrono::milliseconds delai,
                                  std::size_t sortieMax) const override;
  std::string nom() const override;
};

}  // namespace talvor::maj
