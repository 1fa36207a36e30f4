// `verifier_manifeste_maj_http`: fetches an update manifest with curl. The page reads and checks
// the manifest itself; the host only carries it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bridge/command_table.hpp"
#include "curl_transport.hpp"

namespace talvor::maj {

// curl's arguments for one manifest address: https only, redirects included, no configuration
// file, 12 seconds at most, the status written after the body on a line of its own.
std::vector<std::string> argumentsManifeste(std::string_view url);

// The JSON text {status, body, error}: `status` 0 when no answer came (curl could not start or
// connect, an untrusted certificate), `error` curl's own message then. Addresses other than the
// publisher's manifest addresses are refused before curl runs.
CommandOutcome recupererManifeste(const TransportCurl& curl, std::string_view url);

}  // namespace talvor::maj
