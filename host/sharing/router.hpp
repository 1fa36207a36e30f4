// From one parsed request to its answer: endpoints under the lock, page delivery without it.
#pragma once

#include "http_request.hpp"
#include "http_response.hpp"
#include "page_source.hpp"

namespace talvor::partage {

class WifiRuntime;

HttpResponse router(WifiRuntime& runtime, const PageSource& page, const HttpRequest& requete);

}  // namespace talvor::partage
