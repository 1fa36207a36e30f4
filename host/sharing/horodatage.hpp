// Instants written as the page writes them: AAAA-MM-JJTHH:MM:SS.mmmZ (UTC).
#pragma once

#include <cstdint>
#include <string>

namespace talvor::partage {

std::string horodatageIso(std::int64_t millisecondes);

}  // namespace talvor::partage
