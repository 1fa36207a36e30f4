#include "state_file.hpp"

#include <algorithm>

#include "file_names.hpp"
#include "file_writer.hpp"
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

void ecrire(const ContexteEtat& ctx, std::filesystem::path chemin, std::string contenu) {
  if (ctx.ecrivain == nullptr) {
    plateforme::writeFileAtomically(chemin, contenu);
    return;
  }
  ctx.generation = ctx.ecrivain->programmer(std::move(chemin), std::move(contenu));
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
  Json contenu = {
      {"sessions", ctx.etat.sessions}, {"applied_op_uuids", std::move(uuids)}, {"revision", ctx.etat.revision}};
  ecrire(ctx, *dossier / kFichierEtat, enTexte(contenu));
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
  contenu.append("],\"comptes_maj\":");
  contenu.append(ctx.etat.comptes_maj_en_attente ? enTexte(ctx.etat.comptes) : "null");
  contenu.append(",\"invitations_maj\":");
  contenu.append(ctx.etat.invitations_maj_en_attente ? enTexte(ctx.etat.invitations) : "null");
  contenu.append("}");
  ecrire(ctx, *dossier / kFichierFile, std::move(contenu));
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
  // Server-side account and invitation changes the owner has not received: they win over the
  // owner's older lists until the next drain, as before the restart.
  if (const Json* comptes = champ(*file, "comptes_maj");
      comptes && comptes->is_array() && !etat.comptes_maj_en_attente) {
    etat.comptes = *comptes;
    etat.comptes_maj_en_attente = true;
  }
  if (const Json* invitations = champ(*file, "invitations_maj");
      invitations && invitations->is_array() && !etat.invitations_maj_en_attente) {
    etat.invitations = *invitations;
    etat.invitations_maj_en_attente = true;
  }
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
