// One answer of the sharing server and its exact bytes on the wire.
#pragma once

#include <string>
#include <string_view>

#include "assets/media_types.hpp"
#include "sharing/json_fields.hpp"

namespace talvor::partage {

inline constexpr std::string_view kTypeTexte = "text/plain";

struct HttpResponse {
  int status = 200;  // 0: close the connection without answering
  std::string contentType;
  std::string body;
};

std::string_view reasonPhrase(int status);
// Status line and the four headers, CRLF line ends, ending with the empty line.
std::string responseHead(const HttpResponse& response);

HttpResponse reponseJson(int status, const Json& corps);
HttpResponse reponseJsonTexte(int status, std::string corps);
// {"ok": false, "erreur": message}
HttpResponse reponseErreur(int status, std::string_view message);
HttpResponse reponseTexte(int status, std::string corps);
// The connection is closed without any answer; the client sees a network failure.
HttpResponse sansReponse();

}  // namespace talvor::partage
