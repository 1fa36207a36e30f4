// Endpoints before and around a session: server identity, salt, invitation join, sign-in, sign-out.
#pragma once

#include <cstdint>
#include <string_view>

#include "sharing/http/http_response.hpp"
#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

HttpResponse repondreInfo(const EtatPartage& etat);
HttpResponse repondreSel(const EtatPartage& etat, std::string_view query);
// `source`: the client's IPv4 address, 0 when unknown (repeated failures from it are slowed down).
HttpResponse rejoindre(const ContexteEtat& ctx, const Json& corps, std::uint32_t source = 0);
HttpResponse connecter(const ContexteEtat& ctx, const Json& corps, std::uint32_t source = 0);
HttpResponse deconnecter(const ContexteEtat& ctx, std::string_view jeton);

}  // namespace talvor::partage
