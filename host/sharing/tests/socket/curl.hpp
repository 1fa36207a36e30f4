// The real curl binary as a collaborator's HTTP client.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace talvor::partage::essai {

using Json = nlohmann::json;

struct ReponseCurl {
  int codeSortie = -1;
  int statut = 0;
  std::string corps;
  Json json() const { return Json::parse(corps, nullptr, false); }
};

// One request to http://127.0.0.1:<port><chemin>; `corps` (when not null) is sent as JSON.
ReponseCurl curl(std::uint16_t port, const std::string& methode, const std::string& chemin, const Json& corps = nullptr,
                 const std::string& jeton = {});

}  // namespace talvor::partage::essai
