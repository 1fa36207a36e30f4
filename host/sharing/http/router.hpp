// From one parsed request to its answer: endpoints under the lock, page delivery without it.
#pragma once

#include <cstdint>
#include <optional>

#include "sharing/endpoints/page_source.hpp"
#include "sharing/http/http_request.hpp"
#include "sharing/http/http_response.hpp"
#include "sharing/http/routes.hpp"

namespace talvor::partage {

class WifiRuntime;

// Known once the head is read: the largest body the request's endpoint takes, or nullopt when it
// takes none (a body sent anyway is not read).
std::optional<std::uint64_t> corpsAdmis(const HttpRequest& requete);

HttpResponse router(WifiRuntime& runtime, const PageSource& page, const HttpRequest& requete);

}  // namespace talvor::partage
