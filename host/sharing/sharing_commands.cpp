#include "sharing_commands.hpp"

#include <mutex>

#include "lifecycle.hpp"
#include "sessions.hpp"
#include "snapshot_relay.hpp"
#include "state_file.hpp"

namespace talvor::partage {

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

  table.add("maj_snapshot_wifi", Execution::Immediate, [&runtime](const CommandArgs& a) {
    std::string erreur;
    auto instantane = lireJson(a.string("snapshotJson"), erreur);
    if (!instantane) return CommandOutcome::failure("Snapshot JSON invalide : " + erreur);
    std::lock_guard verrou(runtime.verrou);
    appliquerInstantane(runtime.etat, *instantane);
    return CommandOutcome::success(enTexte(Json{{"ok", true}, {"revision", runtime.etat.revision}}));
  });

  table.add("tirer_mutations_wifi", Execution::Immediate, [&runtime](const CommandArgs&) {
    std::unique_lock verrou(runtime.verrou);
    ContexteEtat ctx = runtime.contexte();
    std::string vidange = enTexte(tirerMutations(ctx));
    verrou.unlock();
    runtime.terminer(ctx);
    return CommandOutcome::success(std::move(vidange));
  });

  table.add("revoquer_session_wifi", Execution::Immediate, [&runtime](const CommandArgs& a) {
    std::string jeton = a.string("token");
    std::unique_lock verrou(runtime.verrou);
    ContexteEtat ctx = runtime.contexte();
    revoquerJeton(ctx.etat, jeton);
    enregistrerEtatWifi(ctx);
    verrou.unlock();
    runtime.terminer(ctx);
    return CommandOutcome::success();
  });
}

}  // namespace talvor::partage
