// One accepted connection: read one request, answer it, close.
#pragma once

#include "platform/socket.hpp"
#include "sharing/endpoints/page_source.hpp"

namespace talvor::partage {

class WifiRuntime;

void servirConnexion(WifiRuntime& runtime, const PageSource& page, plateforme::TcpStream flux);

}  // namespace talvor::partage
