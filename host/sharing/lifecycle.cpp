/*
 * Starts, stops and reports the sharing server held in a WifiRuntime. A start holds the start
 * lock, installs the owner's snapshot, and restores stored sessions under the file-writing lock
 * before publishing the revision. Then, only if no server is active, it binds a port, picks an
 * address to announce, records both in the state under runtime.verrou, and launches the listener,
 * which hands each connection to servirConnexion. A stop only clears actif and wakes waiters.
 * Status texts are built by statutPartage under runtime.verrou.
 */
#include "sharing/lifecycle.hpp"

#include <array>
#include <mutex>
#include <system_error>

#include "sharing/endpoints/owner_push.hpp"
#include "sharing/http/connection.hpp"
#include "sharing/state/sessions.hpp"
#include "sharing/state/state_file.hpp"
#include "text/json_text.hpp"

namespace talvor::partage {

namespace {

// Tried in order by adresseAnnoncee, each with port 80. The first announceable address the sonde
// returns is used.
constexpr std::array<std::string_view, 7> kSondes = {"192.168.1.1", "192.168.0.1", "192.168.137.1", "192.168.43.1",
                                                     "10.0.0.1",    "172.16.0.1",  "8.8.8.8"};

std::string statutTexte(WifiRuntime& runtime, bool actif) {
  std::lock_guard verrou(runtime.verrou);
  return texte::compactJson(statutPartage(runtime.etat, actif, runtime.maintenant()));
}

}  // namespace

std::pair<std::uint32_t, std::uint32_t> plagePorts(std::uint16_t portDemande) {
  // The range is computed in 32 bits so that adding 10 cannot wrap. Port 0 gives [47820, 47830);
  // port 65530 gives [65530, 65535), so 65535 itself is never tried.
  std::uint32_t premier = portDemande == 0 ? kPortParDefaut : portDemande;
  std::uint32_t fin = premier + 10 > 65535 ? 65535 : premier + 10;
  return {premier, fin};
}

bool adresseAnnoncable(std::uint32_t ip) {
  if (ip == 0) return false;
  if ((ip >> 24) == 127) return false;
  // Compares the top two octets against the link-local prefix 169.254.
  if ((ip >> 16) == ((169u << 8) | 254u)) return false;
  return true;
}

std::string ipv4EnTexte(std::uint32_t ip) {
  return std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "." + std::to_string((ip >> 8) & 0xFF) +
         "." + std::to_string(ip & 0xFF);
}

std::string adresseAnnoncee(const SondeAdresse& sonde) {
  for (std::string_view cible : kSondes) {
    auto adresse = sonde(cible, 80);
    if (adresse && adresseAnnoncable(*adresse)) return ipv4EnTexte(*adresse);
  }
  // Used when no probe yields an announceable address.
  return "127.0.0.1";
}

Json statutPartage(const EtatPartage& etat, bool actif, std::int64_t maintenant) {
  // url_base is empty while the server is inactive, even though ip and port keep their last
  // values.
  return Json{{"actif", actif},
              {"ip", etat.ip},
              {"port", etat.port},
              {"url_base", actif ? "http://" + etat.ip + ":" + std::to_string(etat.port) : std::string()},
              {"sessions", sessionsActives(etat, maintenant)},
              {"revision", etat.revision}};
}

ResultatDemarrage demarrerServeur(WifiRuntime& runtime, std::uint16_t port, std::string_view snapshotJson,
                                  const PageSource& page) {
  // Serialises starts, so that two callers never both bind a listener.
  std::lock_guard demarrage(runtime.verrouDemarrage());
  std::string erreurInstantane;
  auto instantane = lireJson(snapshotJson, erreurInstantane);
  if (!instantane) {
    // Serving the data of an earlier snapshot would hide the owner's revocations and changes made
    // since: the start fails, and a server still running from before stops serving.
    arreterServeur(runtime);
    return {std::nullopt, "Snapshot JSON invalide : " + erreurInstantane};
  }
  {
    // The restore replaces sessions and applied operations by the file's: a write still on its
    // way (a sign-in or sign-out already answered) would be undone, then written over.
    std::unique_lock verrou = runtime.verrouFichiersEcrits();
    ContexteEtat ctx = runtime.contexte();
    appliquerInstantane(ctx.etat, *instantane);
    restaurerEtatWifi(ctx);
    // Stored sessions of accounts the owner revoked meanwhile: their end is kept on disk, so that a
    // later start after a re-enabling does not bring them back.
    if (sessionsRevoquees(ctx.etat) > 0) enregistrerEtatWifi(ctx);
    const std::uint64_t revision = ctx.etat.revision;
    // The lock is released before terminer and publierRevision, in the same order the router and
    // commands use.
    verrou.unlock();
    runtime.terminer(ctx);
    runtime.publierRevision(revision);
  }
  // A server already running keeps its socket; only its data was refreshed above.
  if (runtime.actif.load()) return {statutTexte(runtime, true), {}};
  // The previous listener must finish before a new port is bound.
  runtime.attendreFinEcoute();

  std::optional<plateforme::TcpListener> ecoute;
  std::string erreur;
  auto [premier, fin] = plagePorts(port);
  // Stops at the first bind that succeeds; erreur keeps the last failure.
  for (std::uint32_t p = premier; p < fin && !ecoute; ++p)
    ecoute = plateforme::TcpListener::bindAllInterfaces(static_cast<std::uint16_t>(p), erreur);
  // Port 0 lets the system choose when the whole range is taken.
  if (!ecoute) ecoute = plateforme::TcpListener::bindAllInterfaces(0, erreur);
  if (!ecoute) return {std::nullopt, "Impossible d'ouvrir le port Wi-Fi local : " + erreur};
  auto portLie = ecoute->localPort(erreur);
  if (!portLie) return {std::nullopt, "Adresse locale indisponible : " + erreur};
  if (!ecoute->setNonBlocking(erreur)) return {std::nullopt, "Configuration socket impossible : " + erreur};

  // Probing runs outside runtime.verrou, so requests are not held up by it.
  std::string ip = adresseAnnoncee(runtime.options().sonde);
  {
    std::lock_guard verrou(runtime.verrou);
    runtime.etat.ip = ip;
    runtime.etat.port = *portLie;
  }
  // actif is set before launching and cleared again if the listener thread cannot start.
  runtime.actif = true;
  try {
    runtime.lancerEcoute(std::move(*ecoute), [&runtime, &page](plateforme::TcpStream flux) {
      servirConnexion(runtime, page, std::move(flux));
    });
  } catch (const std::system_error& e) {
    runtime.actif = false;
    return {std::nullopt, std::string("Impossible de démarrer le serveur Wi-Fi local : ") + e.what()};
  }
  return {statutTexte(runtime, true), {}};
}

void arreterServeur(WifiRuntime& runtime) {
  runtime.actif = false;
  runtime.reveillerAttentes();
}

std::string etatServeur(WifiRuntime& runtime) { return statutTexte(runtime, runtime.actif.load()); }

}  // namespace talvor::partage
