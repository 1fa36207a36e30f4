// Checks shared by the socket tests: the exact response head and the JSON error answer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sharing/tests/socket/client_http.hpp"

namespace talvor::partage::essai {

inline constexpr const char* kTypeJson = "application/json; charset=utf-8";

// Status line and exactly the four headers, in order, with the body's real length.
inline void verifierTete(const ReponseHttp& r, int statut, const std::string& raison, const std::string& type) {
  EXPECT_EQ(r.ligneStatut, "HTTP/1.1 " + std::to_string(statut) + " " + raison) << r.brut.substr(0, 300);
  std::vector<std::pair<std::string, std::string>> attendu = {{"Content-Type", type},
                                                              {"Content-Length", std::to_string(r.corps.size())},
                                                              {"Cache-Control", "no-store"},
                                                              {"Connection", "close"}};
  EXPECT_EQ(r.entetes, attendu) << r.brut.substr(0, 300);
}

// {"ok": false, "erreur": message} with nothing else, and its status.
inline void verifierRefus(const ReponseHttp& r, int statut, const std::string& raison, const std::string& message) {
  verifierTete(r, statut, raison, kTypeJson);
  EXPECT_EQ(r.json(), (Json{{"ok", false}, {"erreur", message}})) << r.corps;
}

}  // namespace talvor::partage::essai
