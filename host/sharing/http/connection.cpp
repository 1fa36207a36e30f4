/*
 * Serves one accepted socket. It feeds reads into a RequestReader under a per-read timeout and two
 * overall deadlines. Once the head is in, it checks the declared body length against the route's
 * allowance a single time. The finished request gets the peer address and goes to the router. The
 * answer is written, or nothing is written when the status is 0.
 */
#include "sharing/http/connection.hpp"

#include <algorithm>
#include <array>
#include <chrono>

#include "sharing/http/http_request.hpp"
#include "sharing/http/router.hpp"
#include "sharing/wifi_runtime.hpp"

namespace talvor::partage {

namespace {
using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

constexpr auto kDelaiLecture = seconds(5);  // for each read
// The whole head, and the whole request, however the bytes trickle in.
constexpr auto kDelaiTete = seconds(10);
// Both deadlines run from the connection's start: kDelaiTete until the head is complete, then
// kDelaiRequete. A client that sends one byte every few seconds still runs into them.
constexpr auto kDelaiRequete = seconds(60);
}  // namespace

void servirConnexion(WifiRuntime& runtime, const PageSource& page, plateforme::TcpStream flux) {
  // Accepted sockets may inherit the listener's non-blocking mode: reads must wait for data.
  if (!flux.prepareBlocking(kDelaiLecture, kDelaiLecture)) return;
  SuiviConnexion suivi(runtime, flux);
  const auto debut = steady_clock::now();
  RequestReader lecteur;
  bool corpsVerifie = false;
  std::array<char, kReadChunk> morceau{};
  while (lecteur.state() == ReadState::NeedMore) {
    auto reste = std::chrono::duration_cast<milliseconds>(
        (lecteur.headComplete() ? debut + kDelaiRequete : debut + kDelaiTete) - steady_clock::now());
    if (reste <= milliseconds(0) || !suivi.enService()) return;
    // Each read waits for the time left or 5 s, whichever is shorter. With 3 s left before the
    // deadline, the read timeout is 3 s.
    flux.setReadTimeout(std::min<milliseconds>(reste, kDelaiLecture));
    std::size_t n = flux.read(morceau.data(), morceau.size());
    if (n == 0)
      lecteur.endOfStream();
    else
      lecteur.feed(std::string_view(morceau.data(), n));
    // Done once, as soon as the head completes. A route without a body allowance has its body cut
    // to nothing, so the reader completes at once. A declared length above the allowance is
    // refused before any body byte is read. Otherwise room for that length is reserved.
    if (lecteur.headComplete() && !corpsVerifie) {
      corpsVerifie = true;
      auto admis = corpsAdmis(lecteur.request());
      if (!admis) {
        lecteur.limitBody(0);
      } else if (lecteur.request().contentLength > *admis) {
        HttpResponse refus = reponseErreur(400, "Requête trop volumineuse pour l'appareil maître.");
        flux.writeAll(responseHead(refus), refus.body);
        flux.finishWriting();
        return;
      } else if (!suivi.reserverCorps(static_cast<std::size_t>(lecteur.request().contentLength))) {
        return;  // the bodies being read already take all the room: the client tries again later
      }
    }
    suivi.progres(n, lecteur.headComplete());
  }
  if (lecteur.state() != ReadState::Complete || !suivi.enService()) return;
  suivi.lectureFinie();
  HttpRequest requete = lecteur.takeRequest();
  requete.sourceIpv4 = flux.peerAddress().value_or(0);
  HttpResponse reponse = router(runtime, page, requete);
  // Status 0 comes from sansReponse, for example when a change could not reach the disk: the
  // socket closes and the client sees a network failure.
  if (reponse.status == 0) return;
  flux.writeAll(responseHead(reponse), reponse.body);
  flux.finishWriting();
}

}  // namespace talvor::partage
