// One host process in a test, without a port: its runtime and command table over a shared clock and
// state folder, its commands and HTTP routes called directly.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bridge/command_table.hpp"
#include "sharing/sharing_commands.hpp"
#include "sharing/tests/sharing_test_support.hpp"

namespace talvor::partage::essai {

struct HoteEssai {
  HoteEssai(HorlogeReglable& horloge, const std::filesystem::path& dossier) : runtime(options(horloge, dossier)) {
    registerSharingCommands(table, runtime, page);
  }
  static OptionsRuntime options(HorlogeReglable& horloge, const std::filesystem::path& dossier) {
    OptionsRuntime o;
    o.horloge = &horloge;
    o.dossierDonneesLocales = dossier;
    o.sonde = [](std::string_view, std::uint16_t) { return std::optional<std::uint32_t>(); };
    return o;
  }
  talvor::CommandOutcome appeler(const char* nom, Json arguments = Json::object()) {
    return table.dispatch(nom, arguments);
  }
  // A command expected to succeed, its answer read as JSON.
  Json commande(const char* nom, Json arguments = Json::object()) {
    auto issue = appeler(nom, std::move(arguments));
    EXPECT_TRUE(issue.ok) << nom << " : " << issue.error;
    return issue.value.is_string() ? Json::parse(issue.value.get<std::string>()) : issue.value;
  }
  HttpResponse router(const HttpRequest& r) { return talvor::partage::router(runtime, page, r); }
  HttpResponse poster(const std::string& chemin, const Json& corps, const std::string& jeton = {}) {
    return router(requete("POST", chemin, corps.dump(), jeton));
  }
  HttpResponse lire(const std::string& jeton) { return router(requete("GET", "/api/wifi/snapshot", {}, jeton)); }

  PageEnMemoire page;
  WifiRuntime runtime;
  talvor::CommandTable table;
};

}  // namespace talvor::partage::essai
