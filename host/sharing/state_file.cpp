#include "state_file.hpp"

#include <algorithm>

#include "file_names.hpp"
#include "platform/atomic_file.hpp"
#include "snapshot_relay.hpp"

namespace talvor::partage {

namespace {
constexpr const char* kFichierEtat = "wifi_state.json";
constexpr const char* kFichierFile = "wifi_queue.json";

std::optional<Json> lireFichierJson(const std::filesystem::path& chemin) {
  auto octets = plateforme::readWholeFile(chemin);
  if (!octets) return std::nullopt;
  auto json = lireJson(*octets);
  if (!json || !json->is_object()) return std::nullopt;
  return json;
}

bool mutationLisible(const Json& m) {
  return m.is_object() && !texte(m, "op_uuid").empty() && !texte(m, "table").empty() && estTexte(m, "type");
}
}  // namespace

std::optional<std::filesystem::path> dossierEtat(const EtatPartage& etat,
                                                 const std::optional<std::filesystem::path>& donneesLocales) {
  if (!donneesLocales) return std::nullopt;
  return *donneesLocales / "TALVOR" / nettoyerNomFichier(etat.identifiant_paquet, "com.talvor.app");
}

void enregistrerEtatWifi(const ContexteEtat& ctx) {
  auto dossier = dossierEtat(ctx.etat, ctx.dossierDonneesLocales);
  if (!dossier) return;
  Json uuids = Json::array();
  for (const auto& u : ctx.etat.applied_op_uuids) uuids.push_back(u);
  Json contenu = {{"sessions", ctx.etat.sessions}, {"applied_op_uuids", std::move(uuids)}, {"revision", ctx.etat.revision}};
  plateforme::writeFileAtomically(*dossier / kFichierEtat, enTexte(contenu));
}

void enregistrerFileMutations(const ContexteEtat& ctx) {
  auto dossier = dossierEtat(ctx.etat, ctx.dossierDonneesLocales);
  if (!dossier) return;
  std::size_t taille = 32;
  for (const auto& m : ctx.etat.mutations) taille += m.texte.size() + 1;
  std::string contenu;
  contenu.reserve(taille);
  contenu.append("{\"mutations\":[");
  for (std::size_t i = 0; i < ctx.etat.mutations.size(); ++i) {
    if (i > 0) contenu.push_back(',');
    contenu.append(ctx.etat.mutations[i].texte);
  }
  contenu.append("]}");
  plateforme::writeFileAtomically(*dossier / kFichierFile, contenu);
}

void restaurerEtatWifi(const ContexteEtat& ctx) {
  auto dossier = dossierEtat(ctx.etat, ctx.dossierDonneesLocales);
  if (!dossier) return;
  EtatPartage& etat = ctx.etat;

  if (auto stocke = lireFichierJson(*dossier / kFichierEtat)) {
    if (const Json* sessions = champ(*stocke, "sessions"); sessions && sessions->is_array()) {
      Json gardees = Json::array();
      for (const Json& s : *sessions) {
        auto expire = entier(s, "expire_le_ms");
        if (!estVrai(s, "revoquee") && expire && *expire > ctx.maintenant) gardees.push_back(s);
      }
      etat.sessions = std::move(gardees);
    }
    if (const Json* uuids = champ(*stocke, "applied_op_uuids"); uuids && uuids->is_array()) {
      etat.applied_op_uuids.clear();
      for (const Json& u : *uuids)
        if (u.is_string()) etat.applied_op_uuids.push_back(u.get<std::string>());
    }
    if (auto revision = entierPositif(*stocke, "revision"); revision && *revision > etat.revision)
      etat.revision = *revision;
  }

  auto file = lireFichierJson(*dossier / kFichierFile);
  const Json* mutations = file ? champ(*file, "mutations") : nullptr;
  if (!mutations || !mutations->is_array() || !std::all_of(mutations->begin(), mutations->end(), mutationLisible))
    return;
  bool ajoutee = false;
  for (const Json& m : *mutations) {
    std::string op = texte(m, "op_uuid");
    bool dejaEnFile = std::any_of(etat.mutations.begin(), etat.mutations.end(),
                                  [&](const MutationEnFile& e) { return texte(e.valeur, "op_uuid") == op; });
    if (dejaEnFile) continue;
    etat.mutations.push_back({m, enTexte(m)});
    rejouerSurTables(etat.tables, m);
    // A change whose state write was cut short by a crash is still known as applied.
    if (std::find(etat.applied_op_uuids.begin(), etat.applied_op_uuids.end(), op) == etat.applied_op_uuids.end())
      etat.applied_op_uuids.push_back(op);
    ajoutee = true;
  }
  if (ajoutee) etat.donneesPartageesTexte.reset();
}

}  // namespace talvor::partage
