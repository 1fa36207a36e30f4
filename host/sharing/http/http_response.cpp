/*
 * Builds the server's answers and their wire head. Each helper fills in the status, content type
 * and body. responseHead writes the status line with its reason phrase, a Content-Length taken
 * from the body size, no-store caching and Connection: close.
 */
#include "sharing/http/http_response.hpp"

#include "text/json_text.hpp"

namespace talvor::partage {

std::string_view reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 409:
      return "Conflict";
    case 429:
      return "Too Many Requests";
    // Any status not listed here, 500 included, reads as "Internal Server Error".
    default:
      return "Internal Server Error";
  }
}

std::string responseHead(const HttpResponse& response) {
  std::string head;
  head.reserve(160);
  head.append("HTTP/1.1 ").append(std::to_string(response.status)).append(" ").append(reasonPhrase(response.status));
  head.append("\r\nContent-Type: ").append(response.contentType);
  head.append("\r\nContent-Length: ").append(std::to_string(response.body.size()));
  // Connection: close matches the connection code, which answers one request and then closes.
  head.append("\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n");
  return head;
}

HttpResponse reponseJson(int status, const Json& corps) {
  return {status, std::string(kTypeJson), texte::compactJson(corps)};
}

HttpResponse reponseJsonTexte(int status, std::string corps) {
  return {status, std::string(kTypeJson), std::move(corps)};
}

HttpResponse reponseErreur(int status, std::string_view message) {
  return reponseJson(status, Json{{"ok", false}, {"erreur", message}});
}

HttpResponse reponseTexte(int status, std::string corps) { return {status, std::string(kTypeTexte), std::move(corps)}; }

// Status 0 is the signal servirConnexion checks before writing, so no bytes go out for this
// answer.
HttpResponse sansReponse() { return {0, {}, {}}; }

}  // namespace talvor::partage
