/*
 * Fetches an update manifest by running curl through a TransportCurl and turns the outcome into
 * the JSON text {status, body, error} that the page reads. The address is checked before curl
 * runs. The arguments end with "-w \n%{http_code}", so curl writes the HTTP status after the body
 * on a line of its own, and recupererManifeste splits it off again. When no answer came (curl
 * could not start, ran out of time or wrote too much), the command still succeeds, with status 0
 * and the reason in error. Only a refused address or a failed wait makes the command fail.
 */
#include "manifest_fetch.hpp"

#include <charconv>

#include "text/ascii.hpp"
#include "text/json_text.hpp"
#include "update_addresses.hpp"
#include "update_messages.hpp"

namespace talvor::maj {

namespace {

constexpr std::chrono::seconds kDelaiHote{30};  // curl stops itself after 12
constexpr std::size_t kSortieMax = 4 << 20;     // a manifest is a few hundred bytes

// Returns 0 for anything that is not a whole non-negative integer once trimmed. For example "200"
// gives 200, while "200x", "" or "-1" give 0, so a missing status reads the same as no answer.
int lireStatus(std::string_view texte) {
  texte = texte::trimAscii(texte);
  int status = 0;
  auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), status);
  if (erreur != std::errc() || fin != texte.data() + texte.size() || status < 0) return 0;
  return status;
}

std::string reponse(int status, std::string body, std::string error) {
  return texte::compactJson(Json{{"status", status}, {"body", std::move(body)}, {"error", std::move(error)}});
}

}  // namespace

std::vector<std::string> argumentsManifeste(std::string_view url) {
  // clang-format off
  return {"--disable", "--proto", "=https",
          "--silent", "--show-error", "--location", "--max-time", "12", "--user-agent", "TALVOR-App/2.1",
          "-H", "Accept: application/json", "-w", "\n%{http_code}", std::string(url)};
  // clang-format on
}

CommandOutcome recupererManifeste(const TransportCurl& curl, std::string_view url) {
  if (!estAdresseManifesteAutorisee(url)) return CommandOutcome::failure(std::string(kRefusAdresseManifeste));

  plateforme::ProgramRun run = curl.executer(argumentsManifeste(url), kDelaiHote, kSortieMax);
  // Not a command failure: the page receives status 0 and "curl: " followed by the system's text,
  // for example "curl: No such file or directory".
  if (run.startError) return CommandOutcome::success(reponse(0, "", curl.nom() + ": " + *run.startError));
  if (run.waitError) return CommandOutcome::failure(std::string(kAttenteImpossible) + *run.waitError);
  if (run.timedOut || run.outputTooLong)
    return CommandOutcome::success(
        reponse(0, "", curl.nom() + " " + std::string(run.timedOut ? kCurlArreteDelai : kCurlArreteTaille)));

  // The status is what follows the last line feed; everything before it is the body.
  const std::size_t saut = run.out.rfind('\n');
  // rfind takes the last line feed, so a body that contains line feeds stays whole. For
  // "{...}\n200" the status is 200 and the body is "{...}". With no line feed, the whole output is
  // read as the status and the body is empty.
  const int status =
      lireStatus(saut == std::string::npos ? std::string_view(run.out) : std::string_view(run.out).substr(saut + 1));
  std::string body = saut == std::string::npos ? std::string() : run.out.substr(0, saut);
  return CommandOutcome::success(reponse(status, std::move(body), std::string(texte::trimAscii(run.err))));
}

}  // namespace talvor::maj
