/*
 * Turns milliseconds since the Unix epoch into a UTC timestamp: whole days and the milliseconds
 * within the day are split off, the day count becomes a civil date, and both are formatted.
 */
#include "sharing/horodatage.hpp"

#include <cstdio>

namespace talvor::partage {

std::string horodatageIso(std::int64_t ms) {
  // Rounds toward minus infinity so the remainder stays in 0..86399999. For ms = -1, jours =
  // -86400000 / 86400000 = -1 and resteMs = 86399999, which is 23:59:59.999 of the day before the
  // epoch.
  std::int64_t jours = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
  std::int64_t resteMs = ms - jours * 86400000;
  // Civil date from a day count (proleptic Gregorian calendar).
  std::int64_t z = jours + 719468;
  std::int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - ere * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  std::int64_t jour = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March (mp 0 is March), so January and February (mp 10 and 11) belong to
  // the next year, hence the +1 below.
  std::int64_t mois = mp < 10 ? mp + 3 : mp - 9;
  std::int64_t annee = yoe + ere * 400 + (mois <= 2 ? 1 : 0);
  char texte[160];
  std::snprintf(texte, sizeof texte, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lldZ", static_cast<long long>(annee),
                static_cast<long long>(mois), static_cast<long long>(jour), static_cast<long long>(resteMs / 3600000),
                static_cast<long long>(resteMs / 60000 % 60), static_cast<long long>(resteMs / 1000 % 60),
                static_cast<long long>(resteMs % 1000));
  return texte;
}

}  // namespace talvor::partage
