#include "curl_transport.hpp"

#include "platform/system.hpp"

namespace talvor::maj {

plateforme::ProgramRun CurlSysteme::executer(const std::vector<std::string>& arguments, std::chrono::milliseconds delai,
                                             std::size_t sortieMax) const {
  plateforme::RunLimits limites;
  limites.timeout = delai;
  limites.maxOutput = sortieMax;
  // Whom curl trusts is the system's store and nothing else: these variables would replace it.
  limites.withoutVariables = {"CURL_CA_BUNDLE", "SSL_CERT_FILE", "SSL_CERT_DIR"};
  return plateforme::runProgram(plateforme::curlProgram(), arguments, limites);
}

std::string CurlSysteme::nom() const { return plateforme::curlProgram().filename().string(); }

}  // namespace talvor::maj
