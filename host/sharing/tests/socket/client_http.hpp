// Raw HTTP over TCP to 127.0.0.1: the tests write the bytes themselves and read every byte back,
// so that parsing cases and response heads are checked exactly.
#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talvor::partage::essai {

using Json = nlohmann::json;

enum class FinLecture { Fermee, Reinitialisee, DelaiDepasse };

struct Lecture {
  std::string octets;
  FinLecture fin = FinLecture::Fermee;
  std::chrono::milliseconds duree{0};
};

struct ReponseHttp {
  std::string brut;  // every byte received
  FinLecture fin = FinLecture::Fermee;
  std::chrono::milliseconds duree{0};
  int statut = 0;  // 0 when nothing parsable came back
  std::string ligneStatut;
  std::vector<std::pair<std::string, std::string>> entetes;  // in order, as written
  std::string corps;

  bool fermeeSansReponse() const { return brut.empty() && fin != FinLecture::DelaiDepasse; }
  Json json() const { return Json::parse(corps, nullptr, false); }
  std::string erreur() const;  // the "erreur" text of a JSON body, or ""
};

// A TCP connection to 127.0.0.1:port (blocking connect; throws std::system_error on failure).
class ConnexionTcp {
 public:
  explicit ConnexionTcp(std::uint16_t port);
  ~ConnexionTcp();
  ConnexionTcp(const ConnexionTcp&) = delete;
  ConnexionTcp& operator=(const ConnexionTcp&) = delete;

  bool envoyer(std::string_view octets);  // false when the peer is gone
  void fermerEcriture();                  // half-close: the server sees the end of the request
  Lecture lireJusquaFermeture(std::chrono::milliseconds delai);

 private:
  int fd_ = -1;
};

ReponseHttp analyserReponse(Lecture lecture);

// Builds a request with the Host header, the extra header lines given, and for a body its
// Content-Type and Content-Length.
std::string requeteHttp(std::string_view methode, std::string_view cible, std::string_view corps = {},
                        const std::vector<std::string>& entetes = {});
std::string entetePorteur(std::string_view jeton);  // "Authorization: Bearer <jeton>"

// Connect, write the whole request, read until the server closes.
ReponseHttp echanger(std::uint16_t port, std::string_view requete,
                     std::chrono::milliseconds delai = std::chrono::seconds(15));

// Convenience: one JSON request, optionally with a bearer token.
ReponseHttp appelJson(std::uint16_t port, std::string_view methode, std::string_view cible, const Json* corps = nullptr,
                      std::string_view jeton = {});

// A free TCP port on 127.0.0.1 at the time of the call.
std::uint16_t portLibre();

}  // namespace talvor::partage::essai
