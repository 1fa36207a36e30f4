/*
 * Runs one sharing server for a test through the tool process. demarrer creates the tool on first
 * use with the private folder, then starts the server and keeps the port the answer reports. tuer
 * and fermer drop the tool, so a later demarrer starts a fresh one.
 */
#include "sharing/tests/socket/serveur_essai.hpp"

#include "sharing/tests/socket/client_http.hpp"

namespace talvor::partage::essai {

Json ServeurEssai::demarrer(const Json& instantane, std::uint16_t port) {
  if (!outil_) outil_ = std::make_unique<OutilPartage>(home_.path());
  // A requested port of 0 is replaced by portLibre(). port_ is still taken from the answer.
  if (port == 0) port = portLibre();
  Json statut = outil_->resultat("demarrer_serveur_wifi", {{"port", port}, {"snapshotJson", instantane.dump()}});
  port_ = statut.at("port").get<std::uint16_t>();
  return statut;
}

void ServeurEssai::tuer() {
  if (outil_) outil_->tuer();
  outil_.reset();
}

int ServeurEssai::fermer() {
  int code = outil_ ? outil_->fermer() : 0;
  outil_.reset();
  return code;
}

std::string ServeurEssai::ouvrirSession(const std::string& identifiant) const {
  Json corps = corpsConnexion(identifiant);
  ReponseHttp r = appelJson(port_, "POST", "/api/wifi/login", &corps);
  Json j = r.json();
  EXPECT_EQ(r.statut, 200) << r.brut;
  // Returns an empty string on any non-200 answer, and when the body has no string "token".
  if (r.statut != 200 || !j.is_object() || !j.contains("token") || !j["token"].is_string()) return {};
  return j["token"].get<std::string>();
}

}  // namespace talvor::partage::essai
