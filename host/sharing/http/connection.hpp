// One accepted connection: read one request, answer it, close.
#pragma once

#include "page_source.hpp"
#include "platform/socket.hpp"

namespace talvor::partage {

class WifiRuntime;

void servirConnexion(WifiRuntime& runtime, const PageSource& page, plateforme::TcpStream flux);

}  // namespace talvor::partage
