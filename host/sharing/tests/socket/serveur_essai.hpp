// One real sharing server for one test: the headless tool in its own process, with a private
// LOCALAPPDATA, listening on a free port (reached on 127.0.0.1 only).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "sharing/tests/socket/instantane_essai.hpp"
#include "sharing/tests/socket/outil_partage.hpp"
#include "tests/temp_folder.hpp"

namespace talvor::partage::essai {

class ServeurEssai {
 public:
  ServeurEssai() = default;

  // Starts the tool if it is not running, then demarrer_serveur_wifi with `instantane` on a
  // free port (or `port` when given). Returns the status answer; port() is the bound port.
  Json demarrer(const Json& instantane, std::uint16_t port = 0);
  OutilPartage& outil() { return *outil_; }
  std::uint16_t port() const { return port_; }
  // kill -9 of the tool: the server disappears with everything it had only in memory.
  void tuer();
  // A clean end of the tool (its input closed); returns its exit code.
  int fermer();

  const std::filesystem::path& localAppData() const { return home_.path(); }
  std::filesystem::path dossierEtat() const { return home_.path() / "TALVOR" / kPaquet; }

  // Signs `identifiant` in and returns the session token (empty on failure, reported to gtest).
  std::string ouvrirSession(const std::string& identifiant) const;
  Json tirer() { return outil_->resultat("tirer_mutations_wifi"); }

 private:
  ::talvor::essai::TempFolder home_;
  std::unique_ptr<OutilPartage> outil_;
  std::uint16_t port_ = 0;
};

// Skips the test when the tool has not been built (yet).
#define EXIGER_OUTIL_PARTAGE()                                                                      \
  do {                                                                                              \
    if (!::talvor::partage::essai::outilPartageDisponible())                                        \
      GTEST_SKIP() << "outil absent : " << ::talvor::partage::essai::cheminOutilPartage().string(); \
  } while (0)

}  // namespace talvor::partage::essai
