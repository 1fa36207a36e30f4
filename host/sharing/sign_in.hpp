// Endpoints before and around a session: server identity, salt, invitation join, sign-in, sign-out.
#pragma once

#include <string_view>

#include "http_response.hpp"
#include "wifi_state.hpp"

namespace talvor::partage {

HttpResponse repondreInfo(const EtatPartage& etat);
HttpResponse repondreSel(const EtatPartage& etat, std::string_view query);
HttpResponse rejoindre(const ContexteEtat& ctx, const Json& corps);
HttpResponse connecter(const ContexteEtat& ctx, const Json& corps);
HttpResponse deconnecter(const ContexteEtat& ctx, std::string_view jeton);

}  // namespace talvor::partage
