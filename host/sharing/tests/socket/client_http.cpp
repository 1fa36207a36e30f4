#include "sharing/tests/socket/client_http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "sharing/tests/socket/processus.hpp"

namespace talvor::partage::essai {

namespace {

using Horloge = std::chrono::steady_clock;

// Port 0 lets bind pick a port, which portLibre relies on.
sockaddr_in adresseBoucle(std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

}  // namespace

// Empty unless the body's JSON is an object whose "erreur" member is a string.
std::string ReponseHttp::erreur() const {
  Json j = json();
  if (j.is_object() && j.contains("erreur") && j["erreur"].is_string()) return j["erreur"].get<std::string>();
  return {};
}

ConnexionTcp::ConnexionTcp(std::uint16_t port) {
  ignorerSigpipe();
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "socket");
  sockaddr_in a = adresseBoucle(port);
  // Only EINTR retries the connect; any other failure closes the socket and sets fd_ to -1, so the
  // destructor does not close it a second time.
  while (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    if (errno == EINTR) continue;
    int e = errno;
    ::close(fd_);
    fd_ = -1;
    throw std::system_error(e, std::generic_category(), "connect 127.0.0.1:" + std::to_string(port));
  }
  // Disables Nagle batching so each one-byte send in the trickling tests leaves at once.
  int un = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
}

ConnexionTcp::~ConnexionTcp() {
  if (fd_ >= 0) ::close(fd_);
}

// send may write only part of the buffer, hence the loop; false on an error or a zero-byte write.
// MSG_NOSIGNAL turns a write to a closed peer into an error instead of a signal.
bool ConnexionTcp::envoyer(std::string_view octets) {
  std::size_t fait = 0;
  while (fait < octets.size()) {
    ssize_t n = ::send(fd_, octets.data() + fait, octets.size() - fait, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    fait += static_cast<std::size_t>(n);
  }
  return true;
}

void ConnexionTcp::fermerEcriture() { ::shutdown(fd_, SHUT_WR); }

// Ends with Fermee on an orderly close, Reinitialisee on a recv error, or DelaiDepasse when the
// deadline passes; bytes read so far are kept in every case. The remaining time is recomputed on
// each pass, so interrupted or empty polls never stretch the deadline.
Lecture ConnexionTcp::lireJusquaFermeture(std::chrono::milliseconds delai) {
  Lecture l;
  auto debut = Horloge::now();
  auto fin = debut + delai;
  char tampon[65536];
  while (true) {
    auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - Horloge::now()).count();
    if (reste <= 0) {
      l.fin = FinLecture::DelaiDepasse;
      break;
    }
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, static_cast<int>(reste));
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) continue;
    ssize_t n = ::recv(fd_, tampon, sizeof tampon, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      l.fin = FinLecture::Reinitialisee;
      break;
    }
    if (n == 0) {
      l.fin = FinLecture::Fermee;
      break;
    }
    l.octets.append(tampon, static_cast<std::size_t>(n));
  }
  l.duree = std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - debut);
  return l;
}

ReponseHttp analyserReponse(Lecture lecture) {
  ReponseHttp r;
  r.brut = std::move(lecture.octets);
  r.fin = lecture.fin;
  r.duree = lecture.duree;
  // Without the blank line, only brut, fin and duree are filled in.
  auto finTete = r.brut.find("\r\n\r\n");
  if (finTete == std::string::npos) return r;
  // Keeps the last header's CRLF so every line, including the last one, ends in CRLF for the loop
  // below.
  std::string tete = r.brut.substr(0, finTete + 2);
  r.corps = r.brut.substr(finTete + 4);
  std::size_t pos = 0;
  bool premiere = true;
  while (pos < tete.size()) {
    auto eol = tete.find("\r\n", pos);
    if (eol == std::string::npos) break;
    std::string ligne = tete.substr(pos, eol - pos);
    pos = eol + 2;
    if (premiere) {
      r.ligneStatut = ligne;
      premiere = false;
      // For "HTTP/1.1 200 OK", substr(9, 3) gives "200"; the size check ensures three characters
      // exist after the prefix.
      if (ligne.rfind("HTTP/1.1 ", 0) == 0 && ligne.size() >= 12) r.statut = std::stoi(ligne.substr(9, 3));
      continue;
    }
    auto deuxPoints = ligne.find(": ");
    // A line with no ": " is kept as a name with an empty value.
    if (deuxPoints == std::string::npos) {
      r.entetes.emplace_back(ligne, "");
    } else {
      r.entetes.emplace_back(ligne.substr(0, deuxPoints), ligne.substr(deuxPoints + 2));
    }
  }
  return r;
}

std::string requeteHttp(std::string_view methode, std::string_view cible, std::string_view corps,
                        const std::vector<std::string>& entetes) {
  std::string r;
  r.append(methode).append(" ").append(cible).append(" HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  for (const auto& e : entetes) r.append(e).append("\r\n");
  // Content-Type and Content-Length are only sent for a non-empty body.
  if (!corps.empty()) {
    r.append("Content-Type: application/json\r\nContent-Length: ").append(std::to_string(corps.size())).append("\r\n");
  }
  r.append("\r\n").append(corps);
  return r;
}

std::string entetePorteur(std::string_view jeton) { return "Authorization: Bearer " + std::string(jeton); }

// The response ends when the server closes the connection, so this waits for that close or for
// delai.
ReponseHttp echanger(std::uint16_t port, std::string_view requete, std::chrono::milliseconds delai) {
  ConnexionTcp c(port);
  c.envoyer(requete);
  return analyserReponse(c.lireJusquaFermeture(delai));
}

ReponseHttp appelJson(std::uint16_t port, std::string_view methode, std::string_view cible, const Json* corps,
                      std::string_view jeton) {
  std::vector<std::string> entetes;
  if (!jeton.empty()) entetes.push_back(entetePorteur(jeton));
  // A null body sends no body and no length headers.
  std::string texte = corps != nullptr ? corps->dump() : std::string();
  return echanger(port, requeteHttp(methode, cible, texte, entetes));
}

std::uint16_t portLibre() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "socket");
  sockaddr_in a = adresseBoucle(0);
  socklen_t taille = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &taille) != 0) {
    int e = errno;
    ::close(fd);
    throw std::system_error(e, std::generic_category(), "bind 127.0.0.1:0");
  }
  ::close(fd);
  return ntohs(a.sin_port);
}

}  // namespace talvor::partage::essai
