#include "impression_commande.hpp"

#include "bridge/command_table.hpp"

namespace talvor {

void registerPrintCommand(CommandTable& table, ImprimantePage& imprimante) {
  table.add("imprimer_page", Execution::Immediate, [&imprimante](const CommandArgs& args) {
    DemandeImpression demande;
    demande.html = args.string("htmlImprimable");
    demande.nomTache = args.string("nomTache");
    const std::string orientation = args.string("orientation");
    if (orientation != "portrait" && orientation != "landscape")
      return CommandOutcome::failure("Commande « imprimer_page » : orientation « " + orientation +
                                     " » inconnue (portrait ou landscape)");
    demande.paysage = orientation == "landscape";
    demande.margeMm = static_cast<int>(args.integer("margeMm", 0, kMargeImpressionMaxMm));
    if (demande.html.empty()) return CommandOutcome::failure("Impression impossible : la page à imprimer est vide.");
    imprimante.imprimer(std::move(demande));
    return CommandOutcome::success();
  });
}

}  // namespace talvor
