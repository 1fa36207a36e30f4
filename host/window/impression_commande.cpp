/*
 * Turns a page into the print view's page and wires the `imprimer_page` command.
 * avecPolitiqueImpression copies the page up to its doctype, inserts the policy meta tag there,
 * then copies the rest unchanged. The command checks its arguments and hands the finished request
 * to the printer, which returns at once.
 */
#include "impression_commande.hpp"

#include "bridge/command_table.hpp"
#include "text/ascii.hpp"

namespace talvor::fenetre {

std::string avecPolitiqueImpression(std::string_view html) {
  std::size_t debut = 0;
  // A three-byte mark at the very start is skipped, so it stays first.
  if (html.substr(0, 3) == "\xEF\xBB\xBF") debut = 3;
  while (debut < html.size() && (html[debut] == ' ' || html[debut] == '\t' || html[debut] == '\n' ||
                                 html[debut] == '\r' || html[debut] == '\f'))
    ++debut;
  std::size_t apres = debut;
  // The doctype match ignores case. For "  <!DOCTYPE html><p>", debut is 2 and the '>' is at 16,
  // so the meta goes in at 17.
  if (texte::lowerAscii(html.substr(debut, 9)) == "<!doctype") {
    const std::size_t fin = html.find('>', debut);
    // With no closing '>', the meta is appended at the very end.
    apres = fin == std::string_view::npos ? html.size() : fin + 1;
  }
  std::string page;
  page.reserve(html.size() + 160);
  page.append(html.substr(0, apres));
  page.append("<meta http-equiv=\"Content-Security-Policy\" content=\"").append(kPolitiqueImpression).append("\">");
  page.append(html.substr(apres));
  return page;
}

void registerPrintCommand(CommandTable& table, ImprimantePage& imprimante) {
  table.add("imprimer_page", Execution::Immediate, [&imprimante](const CommandArgs& args) {
    DemandeImpression demande;
    demande.html = args.string("htmlImprimable");
    demande.nomTache = args.string("nomTache");
    const std::string orientation = args.string("orientation");
    // Only these exact lowercase words are accepted; the error quotes the value given.
    if (orientation != "portrait" && orientation != "landscape")
      return CommandOutcome::failure("Commande « imprimer_page » : orientation « " + orientation +
                                     " » inconnue (portrait ou landscape)");
    demande.paysage = orientation == "landscape";
    demande.margeMm = static_cast<int>(args.integer("margeMm", 0, kMargeImpressionMaxMm));
    // The orientation is checked first, so a bad orientation is reported even when the page is
    // empty.
    if (demande.html.empty()) return CommandOutcome::failure("Impression impossible : la page à imprimer est vide.");
    imprimante.imprimer(std::move(demande));
    return CommandOutcome::success();
  });
}

}  // namespace talvor::fenetre
