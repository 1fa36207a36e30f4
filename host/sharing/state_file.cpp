/*
 * Saves and restores the sharing state that must outlive a host restart. It keeps two JSON files
 * in one folder per package: one holds the sessions, applied operation identifiers and revision,
 * and the other holds the queue of accepted changes with the pending account and invitation lists.
 * Both save functions pass a text producer to ecrire. ecrire either writes the file atomically at
 * once or hands the producer to the context's writer. Restoring drops revoked or expired sessions
 * and merges the stored queued changes into memory, replaying each new one on the tables.
 */
#include "state_file.hpp"

#include <algorithm>
#include <functional>

#include "file_names.hpp"
#include "file_writer.hpp"
#include "platform/atomic_file.hpp"
#include "snapshot_relay.hpp"

namespace talvor::partage {

namespace {
constexpr const char* kFichierEtat = "wifi_state.json";
constexpr const char* kFichierFile = "wifi_queue.json";

// Returns nullopt when the file cannot be read, does not parse, or holds a JSON value other than
// an object, so callers test only one optional.
std::optional<Json> lireFichierJson(const std::filesystem::path& chemin) {
  auto octets = plateforme::readWholeFile(chemin);
  if (!octets) return std::nullopt;
  auto json = lireJson(*octets);
  if (!json || !json->is_object()) return std::nullopt;
  return json;
}

// A stored change is usable only with a non-empty op_uuid and table and a textual type; restore
// drops the whole queue file if any entry fails this.
bool mutationLisible(const Json& m) {
  return m.is_object() && !texte(m, "op_uuid").empty() && !texte(m, "table").empty() && estTexte(m, "type");
}

// With no writer in the context, the text is produced and written now, on the caller's thread.
// Otherwise the producer is moved to the writer, which builds the text itself, and the value it
// returns is kept in ctx.generation.
void ecrire(const ContexteEtat& ctx, std::filesystem::path chemin, std::function<std::string()> producteur) {
  if (ctx.ecrivain == nullptr) {
    plateforme::writeFileAtomically(chemin, producteur());
    return;
  }
  ctx.generation = ctx.ecrivain->programmer(std::move(chemin), std::move(producteur));
}

std::string texteEtat(const EtatPartage& etat) {
  Json uuids = Json::array();
  for (const auto& u : etat.applied_op_uuids) uuids.push_back(u);
  Json contenu = {{"sessions", etat.sessions}, {"applied_op_uuids", std::move(uuids)}, {"revision", etat.revision}};
  return enTexte(contenu);
}

// Builds the queue text by hand, copying each change's stored serialized text rather than
// serializing its JSON again. The reserve is 64 for the fixed keys plus each text's size plus one
// for its comma; changes of 30 and 40 bytes reserve 136.
std::string texteFile(const EtatPartage& etat) {
  std::size_t taille = 64;
  for (const auto& m : etat.mutations) taille += m.texte.size() + 1;
  std::string contenu;
  contenu.reserve(taille);
  contenu.append("{\"mutations\":[");
  for (std::size_t i = 0; i < etat.mutations.size(); ++i) {
    if (i > 0) contenu.push_back(',');
    contenu.append(etat.mutations[i].texte);
  }
  contenu.append("],\"comptes_maj\":");
  // The pending flag chooses between the current list and null, so restore takes a list back only
  // when the server had changed it.
  contenu.append(etat.comptes_maj_en_attente ? enTexte(etat.comptes) : "null");
  contenu.append(",\"invitations_maj\":");
  contenu.append(etat.invitations_maj_en_attente ? enTexte(etat.invitations) : "null");
  contenu.append("}");
  return contenu;
}
}  // namespace

// The package identifier goes through nettoyerNomFichier, which is given a fallback name. Without
// a local data folder, the functions below save and restore nothing.
std::optional<std::filesystem::path> dossierEtat(const EtatPartage& etat,
                                                 const std::optional<std::filesystem::path>& donneesLocales) {
  if (!donneesLocales) return std::nullopt;
  return *donneesLocales / "TALVOR" / nettoyerNomFichier(etat.identifiant_paquet, "com.talvor.app");
}

void enregistrerEtatWifi(const ContexteEtat& ctx) {
  auto dossier = dossierEtat(ctx.etat, ctx.dossierDonneesLocales);
  if (!dossier) return;
  const EtatPartage& etat = ctx.etat;
  // The lambda captures etat by reference, so with a writer the state is read when the producer
  // runs, not at this call.
  ecrire(ctx, *dossier / kFichierEtat, [&etat] { return texteEtat(etat); });
}

void enregistrerFileMutations(const ContexteEtat& ctx) {
  auto dossier = dossierEtat(ctx.etat, ctx.dossierDonneesLocales);
  if (!dossier) return;
  const EtatPartage& etat = ctx.etat;
  ecrire(ctx, *dossier / kFichierFile, [&etat] { return texteFile(etat); });
}

void restaurerEtatWifi(const ContexteEtat& ctx) {
  auto dossier = dossierEtat(ctx.etat, ctx.dossierDonneesLocales);
  if (!dossier) return;
  EtatPartage& etat = ctx.etat;

  // A missing or unreadable state file leaves sessions, identifiers and revision untouched, but
  // the queue file below is still read.
  if (auto stocke = lireFichierJson(*dossier / kFichierEtat)) {
    if (const Json* sessions = champ(*stocke, "sessions"); sessions && sessions->is_array()) {
      Json gardees = Json::array();
      for (const Json& s : *sessions) {
        auto expire = entier(s, "expire_le_ms");
        // A session is kept only when it is not revoked and its expiry in milliseconds is later
        // than ctx.maintenant; a session without expire_le_ms is dropped.
        if (!estVrai(s, "revoquee") && expire && *expire > ctx.maintenant) gardees.push_back(s);
      }
      etat.sessions = std::move(gardees);
    }
    if (const Json* uuids = champ(*stocke, "applied_op_uuids"); uuids && uuids->is_array()) {
      etat.applied_op_uuids.clear();
      for (const Json& u : *uuids)
        if (u.is_string()) etat.applied_op_uuids.push_back(u.get<std::string>());
    }
    // The revision only moves forward: a stored 5 under an in-memory 8 leaves 8.
    if (auto revision = entierPositif(*stocke, "revision"); revision && *revision > etat.revision)
      etat.revision = *revision;
  }

  auto file = lireFichierJson(*dossier / kFichierFile);
  const Json* mutations = file ? champ(*file, "mutations") : nullptr;
  // One unreadable change rejects the whole queue file, its account and invitation lists included.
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
    // Changes already queued, matched by op_uuid, are skipped, so a second restore adds no
    // duplicate and replays nothing twice.
    bool dejaEnFile = std::any_of(etat.mutations.begin(), etat.mutations.end(),
                                  [&](const MutationEnFile& e) { return texte(e.valeur, "op_uuid") == op; });
    if (dejaEnFile) continue;
    // The text is regenerated with enTexte so texteFile can copy it verbatim on the next save.
    etat.mutations.push_back({m, enTexte(m)});
    rejouerSurTables(etat.tables, m);
    // A change whose state write was cut short by a crash is still known as applied.
    if (std::find(etat.applied_op_uuids.begin(), etat.applied_op_uuids.end(), op) == etat.applied_op_uuids.end())
      etat.applied_op_uuids.push_back(op);
    ajoutee = true;
  }
  // The cached shared-data text is reset only when a change was replayed, because the tables it
  // was built from have changed.
  if (ajoutee) etat.donneesPartageesTexte.reset();
}

}  // namespace talvor::partage
