/*
 * One serialisation call for all host JSON: no indentation, non-ASCII kept, invalid UTF-8
 * replaced.
 */
#include "text/json_text.hpp"

namespace talvor::texte {

std::string compactJson(const nlohmann::json& valeur) {
  return valeur.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace talvor::texte
