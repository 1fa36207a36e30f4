/*
 * Builds the script that tells the page about an accepted change, and registers every command
 * group into one table.
 */
#include "page_commands.hpp"

#include "bridge/command_table.hpp"
#include "files/file_commands.hpp"
#include "impression_commande.hpp"
#include "sharing/sharing_commands.hpp"
#include "text/json_text.hpp"
#include "updates/update_commands.hpp"

namespace talvor::fenetre {

std::string scriptChangementServeur(std::uint64_t revision) {
  const Json nom = std::string(partage::kEvenementChangementServeur);
  const Json detail = Json{{"revision", revision}};
  // For revision 7 this yields window.dispatchEvent(new CustomEvent(<name as
  // JSON>,{detail:{"revision":7}})); both parts are written as JSON text.
  return "window.dispatchEvent(new CustomEvent(" + texte::compactJson(nom) + ",{detail:" + texte::compactJson(detail) +
         "}));";
}

void registerPageCommands(CommandTable& table, plateforme::Platform& platform, partage::WifiRuntime& runtime,
                          const partage::PageSource& page, ImprimantePage& imprimante) {
  // All four groups register into the same table.
  registerFileCommands(table, platform);
  maj::registerUpdateCommands(table, platform);
  registerPrintCommand(table, imprimante);
  partage::registerSharingCommands(table, runtime, page);
}

}  // namespace talvor::fenetre
