#include "content_security_policy.hpp"

#include "app_identity.hpp"
#include "publisher.hpp"

namespace talvor {

std::string politiqueSecuriteContenu() {
  std::string csp =
      "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
      "img-src 'self' data: blob:; "
      "font-src 'self' data:; "
      "connect-src 'self' ";
  // The command bridge is a script message channel, not an origin: only "ipc:" stands for it.
  csp += std::string(kSiteEditeurSansWww) + " " + std::string(kSiteEditeur) + " ipc: " + std::string(kOrigineAssets) +
         " http://127.0.0.1:* http://localhost:*";
  return csp;
}

}  // namespace talvor
