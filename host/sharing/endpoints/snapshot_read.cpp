#include "sharing/endpoints/snapshot_read.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "sharing/http/http_request.hpp"
#include "sharing/state/sessions.hpp"
#include "text/json_text.hpp"

namespace talvor::partage {

namespace {

// A revision as this server writes it: digits without a leading zero; nullopt for anything else.
std::optional<std::uint64_t> revisionEcrite(std::string_view texte) {
  if (texte.empty() || (texte.size() > 1 && texte.front() == '0')) return std::nullopt;
  std::uint64_t valeur = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto chiffre = static_cast<std::uint64_t>(c - '0');
    if (valeur > (std::numeric_limits<std::uint64_t>::max() - chiffre) / 10) return std::nullopt;
    valeur = valeur * 10 + chiffre;
  }
  return valeur;
}

// The changes since `depuis` as a phone lays them over what it holds: each record written since as
// it stands now, the markers added since. Nullopt when they cannot be told that way: not all
// known, or a record gone with no new marker to say so.
std::optional<Json> changementsDepuis(EtatPartage& etat, std::uint64_t depuis) {
  if (!etat.journal.atteint(depuis, etat.revision)) return std::nullopt;
  ChangementsRevision changements = etat.journal.depuis(depuis);
  Json tombstones = Json::array();
  std::set<std::pair<std::string, std::string>> marques;
  if (!changements.tombstones.empty() && etat.tombstones.is_array())
    for (const Json& t : etat.tombstones) {
      std::pair<std::string, std::string> cle{texte(t, "table"), texte(t, "id")};
      if (!changements.tombstones.contains(cle)) continue;
      tombstones.push_back(t);
      marques.insert(std::move(cle));
    }
  ChangementsRevision::Cles cles = std::move(changements.ecrites);
  for (auto& [table, ids] : changements.retirees) cles[table].merge(ids);
  Json tables = Json::object();
  for (const auto& [table, ids] : cles) {
    // In the order they stand in the table, as a whole read lists them.
    std::vector<std::size_t> positions;
    auto tableau = etat.tables.find(table);
    for (const auto& id : ids) {
      auto position = tableau != etat.tables.end() && tableau->is_array()
                          ? etat.indexTables.chercher(table, *tableau, id)
                          : std::nullopt;
      // A record removed since appears only as its marker.
      if (position)
        positions.push_back(*position);
      else if (!marques.contains({table, id}))
        return std::nullopt;
    }
    std::sort(positions.begin(), positions.end());
    for (std::size_t p : positions) tables[table].push_back((*tableau)[p]);
  }
  Json corps = {{"ok", true},
                {"revision", etat.revision},
                {"depuis", depuis},
                {"tables", std::move(tables)},
                {"tombstones", std::move(tombstones)}};
  if (changements.structure) corps["structure"] = etat.structure;
  return corps;
}

}  // namespace

HttpResponse repondreInstantane(const ContexteEtat& ctx, std::string_view jeton, std::string_view query) {
  auto auth = authentifier(ctx.etat, jeton, ctx.maintenant);
  if (!auth.compte) return reponseErreur(401, auth.erreur);
  EtatPartage& etat = ctx.etat;
  auto depuis = queryParameter(query, "depuis");
  // A phone that already holds this revision is told so in a few bytes instead of every table again.
  if (depuis && *depuis == std::to_string(etat.revision))
    return reponseJson(200, Json{{"ok", true}, {"revision", etat.revision}, {"inchange", true}});
  if (auto revision = depuis ? revisionEcrite(*depuis) : std::nullopt)
    if (auto changements = changementsDepuis(etat, *revision)) {
      (*changements)["compte"] = compteSansSecrets(*auth.compte);
      return reponseJson(200, *changements);
    }
  if (!etat.donneesPartageesTexte) {
    std::string partage = "\"structure\":" + texte::compactJson(etat.structure);
    partage.append(",\"tables\":").append(texte::compactJson(etat.tables));
    partage.append(",\"tombstones\":").append(texte::compactJson(etat.tombstones));
    etat.donneesPartageesTexte = std::move(partage);
  }
  const std::string& partage = *etat.donneesPartageesTexte;
  std::string compte = texte::compactJson(compteSansSecrets(*auth.compte));
  std::string corps;
  corps.reserve(partage.size() + compte.size() + 64);
  corps.append("{\"ok\":true,\"revision\":").append(std::to_string(etat.revision));
  corps.append(",\"compte\":").append(compte).append(",").append(partage).append("}");
  return reponseJsonTexte(200, std::move(corps));
}

std::int64_t attenteDemandee(std::string_view query) {
  auto attendre = queryParameter(query, "attendre");
  if (!attendre || attendre->empty() ||
      !std::all_of(attendre->begin(), attendre->end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  std::int64_t secondes = 0;
  for (char c : *attendre) secondes = std::min<std::int64_t>(secondes * 10 + (c - '0'), kAttenteMaxSecondes);
  return secondes;
}

std::optional<std::uint64_t> revisionAttendue(const ContexteEtat& ctx, std::string_view jeton, std::string_view query) {
  auto depuis = queryParameter(query, "depuis");
  if (!depuis || *depuis != std::to_string(ctx.etat.revision)) return std::nullopt;
  // A refused session is told so at once.
  if (!authentifier(ctx.etat, jeton, ctx.maintenant).compte) return std::nullopt;
  return ctx.etat.revision;
}

}  // namespace talvor::partage
