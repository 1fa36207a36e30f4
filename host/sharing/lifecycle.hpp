// Starting, stopping and reporting the sharing server.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sharing/endpoints/page_source.hpp"
#include "sharing/wifi_runtime.hpp"

namespace talvor::partage {

inline constexpr std::uint16_t kPortParDefaut = 47820;

// Ports tried in order before letting the system choose: [first, second).
std::pair<std::uint32_t, std::uint32_t> plagePorts(std::uint16_t portDemande);
// An address worth announcing: not 0.0.0.0, not loopback, not link-local.
bool adresseAnnoncable(std::uint32_t ipv4);
// The first announceable address found by the probes, or "127.0.0.1".
std::string adresseAnnoncee(const SondeAdresse& sonde);
std::string ipv4EnTexte(std::uint32_t ipv4);

// The status record, `actif` as given; sessions listed are the active ones.
Json statutPartage(const EtatPartage& etat, bool actif, std::int64_t maintenant);

struct ResultatDemarrage {
  std::optional<std::string> statut;  // the status text on success
  std::string erreur;
};

ResultatDemarrage demarrerServeur(WifiRuntime& runtime, std::uint16_t port, std::string_view snapshotJson,
                                  const PageSource& page);
void arreterServeur(WifiRuntime& runtime);
std::string etatServeur(WifiRuntime& runtime);

}  // namespace talvor::partage
