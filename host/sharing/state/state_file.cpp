#include "sharing/state/state_file.hpp"

#include <algorithm>
#include <unordered_set>

#include "files/file_names.hpp"
#include "platform/atomic_file.hpp"
#include "sharing/state/file_writer.hpp"
#include "sharing/state/server_changes.hpp"
#include "sharing/state/sessions.hpp"
#include "sharing/state/shared_tables.hpp"
#include "text/json_text.hpp"

namespace talvor::partage {

namespace {
constexpr const char* kFichierEtat = "wifi_state.json";
constexpr const char* kFichierFile = "wifi_queue.json";
constexpr const char* kFichierRevision = "wifi_revision.json";
// The queue is on disk before the state file that counts its changes as applied: otherwise a crash
// between the two would leave a change known as applied (a replay answered "idempotent") that no
// file holds.
constexpr int kRangFile = 0;
constexpr int kRangEtat = 1;
constexpr int kRangRevision = 2;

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

// A whole queue: {"mutations": […], "comptes_maj": …, "invitations_maj": …}.
bool fileEntiere(const Json& j) {
  const Json* mutations = champ(j, "mutations");
  return mutations && mutations->is_array() && std::all_of(mutations->begin(), mutations->end(), mutationLisible);
}

void ecrire(const ContexteEtat& ctx, int rang, std::filesystem::path chemin, EcrivainFichiers::Producteur producteur) {
  if (ctx.ecrivain == nullptr) {
    // Written at once, in the order asked (queue first); after a failure the rest waits.
    if (ctx.echecEcriture) return;
    if (auto ecriture = producteur(false); ecriture && !EcrivainFichiers::ecrire(chemin, *ecriture))
      ctx.echecEcriture = true;
    return;
  }
  ctx.generation = ctx.ecrivain->programmer(rang, std::move(chemin), std::move(producteur));
}

std::string texteEtat(const EtatPartage& etat) {
  Json uuids = Json::array();
  for (const auto& u : etat.applied_op_uuids) uuids.push_back(u);
  Json contenu = {{"sessions", etat.sessions}, {"applied_op_uuids", std::move(uuids)}, {"revision", etat.revision}};
  return texte::compactJson(contenu);
}

// The whole queue: a first line with the server-side account and invitation changes, then one line
// per change, those handed over at the last drain wrapped as {"remise": change}. Later accepted
// changes are appended as lines of their own, so a line that cannot be read costs only itself.
std::string texteFile(const EtatPartage& etat) {
  std::string entete = texte::compactJson(Json{{"changements", changementsEnJson(etat)},
                                               {"comptes_a_remettre", etat.comptes_maj_en_attente},
                                               {"invitations_a_remettre", etat.invitations_maj_en_attente}});
  std::size_t taille = entete.size() + 1;
  for (const auto& m : etat.mutationsRemises) taille += m.texte.size() + 12;
  for (const auto& m : etat.mutations) taille += m.texte.size() + 1;
  std::string contenu;
  contenu.reserve(taille);
  contenu.append(entete).push_back('\n');
  for (const auto& m : etat.mutationsRemises) contenu.append("{\"remise\":").append(m.texte).append("}\n");
  for (const auto& m : etat.mutations) contenu.append(m.texte).push_back('\n');
  return contenu;
}

std::optional<std::filesystem::path> cheminFile(const EtatPartage& etat,
                                                const std::optional<std::filesystem::path>& donneesLocales) {
  auto dossier = dossierEtat(etat, donneesLocales);
  if (!dossier) return std::nullopt;
  return *dossier / kFichierFile;
}

// The owner's snapshot holds this upsert's record as written by it, or a later edit of it (both
// sides stamp `modifie_le` with the same machine's clock).
bool dejaChezLeProprietaire(const EtatPartage& etat, const Json& m) {
  if (texte(m, "type") != "upsert") return false;
  const Json* record = champ(m, "record");
  const Json* tableau = record ? champ(etat.tables, texte(m, "table")) : nullptr;
  if (!tableau || !tableau->is_array()) return false;
  std::string id = texte(*record, "id"), modifie = texte(*record, "modifie_le");
  for (const Json& e : *tableau) {
    if (!texteEgal(e, "id", id)) continue;
    if (texteEgal(e, "op_uuid", texte(m, "op_uuid"))) return true;
    std::string chezLui = texte(e, "modifie_le");
    return !modifie.empty() && !chezLui.empty() && chezLui >= modifie;
  }
  return false;
}

// Decided when the batch runs: the changes accepted since the last write are appended, unless
// the file must be written whole (first write, drained, restored, pending lists changed, or the
// last write failed).
void programmerFile(const ContexteEtat& ctx) {
  auto chemin = cheminFile(ctx.etat, ctx.dossierDonneesLocales);
  if (!chemin) return;
  EtatPartage& etat = ctx.etat;
  auto donneesLocales = ctx.dossierDonneesLocales;
  ecrire(ctx, kRangFile, *chemin, [&etat, chemin = *chemin, donneesLocales](bool reprise) -> std::optional<Ecriture> {
    // The package folder changed since this was programmed: the new folder's write covers it.
    if (cheminFile(etat, donneesLocales) != chemin) return std::nullopt;
    FileSurDisque& disque = etat.fileSurDisque;
    if (reprise || disque.aReecrire || disque.chemin != chemin || disque.mutationsEcrites > etat.mutations.size()) {
      disque = {chemin, etat.mutations.size(), false};
      return Ecriture{Ecriture::Maniere::Remplacer, texteFile(etat)};
    }
    if (disque.mutationsEcrites == etat.mutations.size()) return std::nullopt;
    std::size_t taille = 0;
    for (std::size_t i = disque.mutationsEcrites; i < etat.mutations.size(); ++i)
      taille += etat.mutations[i].texte.size() + 1;
    std::string lignes;
    lignes.reserve(taille);
    for (std::size_t i = disque.mutationsEcrites; i < etat.mutations.size(); ++i)
      lignes.append(etat.mutations[i].texte).push_back('\n');
    disque.mutationsEcrites = etat.mutations.size();
    return Ecriture{Ecriture::Maniere::Ajouter, std::move(lignes)};
  });
}

// Read back by this process already: its files are this process's own.
bool dossierRelu(const EtatPartage& etat, const std::filesystem::path& dossier) {
  return std::find(etat.dossiersNettoyes.begin(), etat.dossiersNettoyes.end(), dossier) != etat.dossiersNettoyes.end();
}

// The reservation, or with `exacte` the revision itself, as the batch finds them.
void programmerRevision(const ContexteEtat& ctx, const std::filesystem::path& dossier, bool exacte) {
  const EtatPartage& etat = ctx.etat;
  ecrire(ctx, kRangRevision, dossier / kFichierRevision, [&etat, exacte](bool) {
    Json contenu = exacte ? Json{{"revision", etat.revision}} : Json{{"revision_reservee", etat.revisionReservee}};
    return std::optional<Ecriture>(Ecriture{Ecriture::Maniere::Remplacer, texte::compactJson(contenu)});
  });
}
}  // namespace

std::optional<std::filesystem::path> dossierEtat(const EtatPartage& etat,
                                                 const std::optional<std::filesystem::path>& donneesLocales) {
  if (!donneesLocales) return std::nullopt;
  return *donneesLocales / "TALVOR" / nettoyerNomFichier(etat.identifiant_paquet, "com.talvor.app");
}

std::optional<FileLue> lireFileMutations(std::string_view octets) {
  FileLue file;
  bool reconnue = false;
  while (!octets.empty()) {
    std::size_t fin = octets.find('\n');
    std::string_view ligne = octets.substr(0, fin);
    octets.remove_prefix(fin == std::string_view::npos ? octets.size() : fin + 1);
    if (ligne.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    auto j = lireJson(ligne);
    // A line cut short by a crash: the lines around it still count.
    if (!j) continue;
    const Json* remise = champ(*j, "remise");
    const Json* changements = champ(*j, "changements");
    if (fileEntiere(*j)) {
      // The form older versions wrote: the whole queue and the lists on one line.
      for (Json& m : (*j)["mutations"]) file.mutations.push_back(std::move(m));
      const Json* comptes = champ(*j, "comptes_maj");
      const Json* invitations = champ(*j, "invitations_maj");
      file.comptes = comptes && comptes->is_array() ? std::optional<Json>(*comptes) : std::nullopt;
      file.invitations = invitations && invitations->is_array() ? std::optional<Json>(*invitations) : std::nullopt;
      reconnue = true;
    } else if (changements && changements->is_object()) {
      file.changements = *changements;
      reconnue = true;
    } else if (remise && mutationLisible(*remise)) {
      file.mutations.push_back(*remise);
      reconnue = true;
    } else if (mutationLisible(*j)) {
      file.mutations.push_back(std::move(*j));
      reconnue = true;
    } else if (!reconnue) {
      return std::nullopt;  // not a queue file
    }
  }
  if (!reconnue) return std::nullopt;
  return file;
}

void enregistrerEtatWifi(const ContexteEtat& ctx) {
  auto dossier = dossierEtat(ctx.etat, ctx.dossierDonneesLocales);
  if (!dossier) return;
  // The queue goes with it, so that after a failed queue write the state file never gets ahead of
  // it (it writes nothing when the queue file is up to date).
  programmerFile(ctx);
  const EtatPartage& etat = ctx.etat;
  ecrire(ctx, kRangEtat, *dossier / kFichierEtat, [&etat](bool) {
    return std::optional<Ecriture>(Ecriture{Ecriture::Maniere::Remplacer, texteEtat(etat)});
  });
}

void enregistrerFileMutations(const ContexteEtat& ctx) {
  ctx.etat.fileSurDisque.aReecrire = true;
  programmerFile(ctx);
}

void journaliserMutations(const ContexteEtat& ctx) { programmerFile(ctx); }

void reserverRevisions(const ContexteEtat& ctx) {
  EtatPartage& etat = ctx.etat;
  auto dossier = dossierEtat(etat, ctx.dossierDonneesLocales);
  if (!dossier || !dossierRelu(etat, *dossier)) return;
  const bool peuRestantes = etat.revision + kRevisionsRestantesMin >= etat.revisionReservee;
  // After a failed write the reservation on disk may be behind: written again with what follows.
  if (!peuRestantes && (ctx.ecrivain == nullptr || !ctx.ecrivain->enRetard())) return;
  if (peuRestantes) etat.revisionReservee = etat.revision + kRevisionsReservees;
  programmerRevision(ctx, *dossier, false);
}

void enregistrerRevisionExacte(const ContexteEtat& ctx) {
  auto dossier = dossierEtat(ctx.etat, ctx.dossierDonneesLocales);
  if (!dossier || !dossierRelu(ctx.etat, *dossier) || ctx.etat.revisionReservee == 0) return;
  programmerRevision(ctx, *dossier, true);
}

void restaurerEtatWifi(const ContexteEtat& ctx) {
  auto dossier = dossierEtat(ctx.etat, ctx.dossierDonneesLocales);
  if (!dossier) return;
  EtatPartage& etat = ctx.etat;
  const bool dejaLu = dossierRelu(etat, *dossier);
  if (!dejaLu) {
    // Left by a kill in the middle of a write.
    for (const char* nom : {kFichierEtat, kFichierFile, kFichierRevision})
      plateforme::removeLeftoverTemporaries(*dossier / nom);
    etat.dossiersNettoyes.push_back(*dossier);
    // What this process reserved elsewhere says nothing of this folder.
    etat.revisionReservee = 0;
  }
  // Read back by this process already, and a write failed since: the files are behind memory, which
  // holds all they hold (sessions answered since, changes applied); the next write catches up.
  if (dejaLu && ctx.ecrivain != nullptr && ctx.ecrivain->enRetard()) {
    revoquerSessionsSansCompteActif(etat);
    reserverRevisions(ctx);
    return;
  }
  // Set when the revision is one an earlier run may have handed out with other data.
  bool revisionDejaDonnee = false;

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
    if (auto revision = entierPositif(*stocke, "revision"); revision && *revision >= etat.revision) {
      etat.revision = *revision;
      revisionDejaDonnee = true;
    }
  }
  // Those reserved by an earlier run were never handed out; the revision of a clean end was.
  if (auto revisions = dejaLu ? std::nullopt : lireFichierJson(*dossier / kFichierRevision)) {
    if (auto reservee = entierPositif(*revisions, "revision_reservee"); reservee && *reservee > etat.revision) {
      etat.revision = *reservee;
      revisionDejaDonnee = false;
    }
    if (auto exacte = entierPositif(*revisions, "revision"); exacte && *exacte >= etat.revision) {
      etat.revision = *exacte;
      revisionDejaDonnee = true;
    }
  }

  // Whatever it held, the file is written whole next time: a cut last line goes with it.
  etat.fileSurDisque.aReecrire = true;
  auto octets = plateforme::readWholeFile(*dossier / kFichierFile);
  auto file = octets ? lireFileMutations(*octets) : std::nullopt;
  if (file) {
    // Server-side account and invitation changes the owner has not received: laid over the
    // owner's present lists, which win wherever the owner changed things itself.
    if (file->changements) reprendreChangements(etat, *file->changements);
    reprendreListesCompletes(etat, file->comptes ? &*file->comptes : nullptr,
                             file->invitations ? &*file->invitations : nullptr);
    std::unordered_set<std::string> connues, appliquees(etat.applied_op_uuids.begin(), etat.applied_op_uuids.end());
    for (const auto& m : etat.mutations) connues.insert(texte(m.valeur, "op_uuid"));
    for (const auto& m : etat.mutationsRemises) connues.insert(texte(m.valeur, "op_uuid"));
    bool ajoutee = false;
    for (Json& m : file->mutations) {
      std::string op = texte(m, "op_uuid");
      if (!connues.insert(op).second) continue;
      // A change whose state write was cut short by a crash is still known as applied.
      if (appliquees.insert(op).second) etat.applied_op_uuids.push_back(op);
      // Handed over before the restart (or after a drain whose write failed) and already in the
      // owner's data, or overtaken there by a later edit: delivering it again would undo that edit.
      if (dejaChezLeProprietaire(etat, m)) continue;
      rejouerSurTables(etat, m);
      std::string texteMutation = texte::compactJson(m);
      etat.mutations.push_back({std::move(m), std::move(texteMutation)});
      ajoutee = true;
    }
    if (ajoutee) etat.donneesPartageesTexte.reset();
  }
  // Sessions of accounts the owner removed or revoked stay refused, also right after a start.
  revoquerSessionsSansCompteActif(etat);
  // A revision an earlier run handed out may have stood for other data than what was just
  // installed: the data now served takes the next one, so no phone holding it is told "unchanged".
  if (revisionDejaDonnee) etat.revision += 1;
  // Phones holding a revision from before learn nothing from changes told since this one.
  etat.journal.vider(etat.revision, true);
  if (etat.proprietaire.complete) etat.proprietaire.base = etat.revision;
  reserverRevisions(ctx);
}

}  // namespace talvor::partage
