// JSON as the host writes it, everywhere (bridge answers, the sharing server's answers and
// files): compact, non-ASCII characters as they are, invalid UTF-8 replaced so writing never fails.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace talvor::texte {

std::string compactJson(const nlohmann::json& valeur);

}  // namespace talvor::texte
