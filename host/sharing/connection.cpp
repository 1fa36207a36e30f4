/*
 * Serves one request per accepted stream. The stream is set to blocking with 5-second time-outs,
 * then chunks go to a RequestReader until it leaves NeedMore; a read of 0, whether from end of
 * stream, time-out or error, is passed on as end of stream. Only a complete request reaches the
 * router. The response head and body are written together, and the stream is half-closed before it
 * is dropped.
 */
#include "connection.hpp"

#include <array>
#include <chrono>

#include "http_request.hpp"
#include "router.hpp"

namespace talvor::partage {

void servirConnexion(WifiRuntime& runtime, const PageSource& page, plateforme::TcpStream flux) {
  using std::chrono::seconds;
  // Accepted sockets may inherit the listener's non-blocking mode: reads must wait for data.
  if (!flux.prepareBlocking(seconds(5), seconds(5))) return;
  RequestReader lecteur;
  std::array<char, kReadChunk> morceau{};
  while (lecteur.state() == ReadState::NeedMore) {
    std::size_t n = flux.read(morceau.data(), morceau.size());
    if (n == 0)
      lecteur.endOfStream();
    else
      lecteur.feed(std::string_view(morceau.data(), n));
  }
  if (lecteur.state() != ReadState::Complete) return;
  HttpResponse reponse = router(runtime, page, lecteur.request());
  flux.writeAll(responseHead(reponse), reponse.body);
  flux.finishWriting();
}

}  // namespace talvor::partage
