#include "sharing/sharing_commands.hpp"

#include <mutex>
#include <variant>

#include "sharing/endpoints/owner_push.hpp"
#include "sharing/endpoints/snapshot_relay.hpp"
#include "sharing/lifecycle.hpp"
#include "sharing/state/held_changes.hpp"
#include "sharing/state/sessions.hpp"
#include "sharing/state/state_file.hpp"
#include "text/json_text.hpp"

namespace talvor::partage {

namespace {

// An optional argument: null when absent.
const Json& facultatif(const CommandArgs& a, const char* cle) {
  static const Json kAbsent;
  const Json* v = champ(a.raw(), cle);
  return v != nullptr ? *v : kAbsent;
}

}  // namespace

void registerSharingCommands(CommandTable& table, WifiRuntime& runtime, const PageSource& page) {
  table.add("demarrer_serveur_wifi", Execution::Immediate, [&runtime, &page](const CommandArgs& a) {
    auto port = static_cast<std::uint16_t>(a.integer("port", 0, 65535));
    std::string snapshot = a.string("snapshotJson");
    auto resultat = demarrerServeur(runtime, port, snapshot, page);
    if (!resultat.statut) return CommandOutcome::failure(resultat.erreur);
    return CommandOutcome::success(*resultat.statut);
  });

  table.add("arreter_serveur_wifi", Execution::Immediate, [&runtime](const CommandArgs&) {
    arreterServeur(runtime);
    return CommandOutcome::success();
  });

  table.add("etat_serveur_wifi", Execution::Immediate,
            [&runtime](const CommandArgs&) { return CommandOutcome::success(etatServeur(runtime)); });

  // `en_attente`: changes the owner was handed but has not stored; they stay in the collaborators'
  // view and in the queue (see held_changes.hpp).
  table.add("maj_snapshot_wifi", Execution::Immediate, [&runtime](const CommandArgs& a) {
    std::string erreur;
    auto instantane = lireJson(a.string("snapshotJson"), erreur);
    if (!instantane) return CommandOutcome::failure("Snapshot JSON invalide : " + erreur);
    std::unique_lock verrou(runtime.verrou);
    ContexteEtat ctx = runtime.contexte();
    bool retenues = retenirRemises(ctx.etat, facultatif(a, "en_attente"));
    std::size_t revoquees = sessionsRevoquees(ctx.etat);
    appliquerInstantane(ctx.etat, *instantane);
    if (retenues) enregistrerFileMutations(ctx);
    // Sessions ended by the owner's accounts stay ended after a restart, whatever the owner's
    // accounts say by then.
    if (sessionsRevoquees(ctx.etat) != revoquees) enregistrerEtatWifi(ctx);
    reserverRevisions(ctx);
    const std::uint64_t revision = ctx.etat.revision;
    verrou.unlock();
    runtime.terminer(ctx);
    runtime.publierRevision(revision);
    return CommandOutcome::success(texte::compactJson(Json{{"ok", true}, {"revision", revision}}));
  });

  // The owner's changes since its last push or delta ("base"), in place of the whole snapshot; a
  // server that does not hold that base asks for the whole one (see owner_push.hpp).
  table.add("appliquer_delta_wifi", Execution::Immediate, [&runtime](const CommandArgs& a) {
    // Checked before the lock: phones' reads do not wait for it.
    auto lu = lireDelta(a.raw());
    if (const auto* erreur = std::get_if<std::string>(&lu)) return CommandOutcome::failure(*erreur);
    std::unique_lock verrou(runtime.verrou);
    ContexteEtat ctx = runtime.contexte();
    Json reponse = appliquerDelta(ctx, std::get<DeltaProprietaire>(lu));
    const std::uint64_t revision = ctx.etat.revision;
    verrou.unlock();
    runtime.terminer(ctx);
    runtime.publierRevision(revision);
    return CommandOutcome::success(texte::compactJson(reponse));
  });

  // `en_attente`: changes of the last handover the owner could not store are handed over again.
  table.add("tirer_mutations_wifi", Execution::Immediate, [&runtime](const CommandArgs& a) {
    std::unique_lock verrou(runtime.verrou);
    ContexteEtat ctx = runtime.contexte();
    retenirRemises(ctx.etat, facultatif(a, "en_attente"));
    std::string vidange = texte::compactJson(tirerMutations(ctx));
    verrou.unlock();
    runtime.terminer(ctx);
    return CommandOutcome::success(std::move(vidange));
  });

  // With `compte_id`: also every session of that account, which may sign in no more (the owner
  // revoked it; this holds even when the owner's snapshot cannot be installed).
  table.add("revoquer_session_wifi", Execution::Immediate, [&runtime](const CommandArgs& a) {
    std::string jeton = a.string("token");
    const Json& compte = facultatif(a, "compte_id");
    std::unique_lock verrou(runtime.verrou);
    ContexteEtat ctx = runtime.contexte();
    revoquerJeton(ctx.etat, jeton);
    // An account call that ends nothing writes nothing (before any snapshot the state folder is
    // not even the package's own).
    bool compteChange = compte.is_string() && revoquerCompte(ctx.etat, compte.get<std::string>());
    if (!compte.is_string() || compteChange) enregistrerEtatWifi(ctx);
    verrou.unlock();
    runtime.terminer(ctx);
    return CommandOutcome::success();
  });
}

}  // namespace talvor::partage
