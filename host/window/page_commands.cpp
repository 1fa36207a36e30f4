#include "page_commands.hpp"

#include "bridge/command_table.hpp"
#include "files/file_commands.hpp"
#include "impression_commande.hpp"
#include "sharing/sharing_commands.hpp"
#include "updates/update_commands.hpp"

namespace talvor::fenetre {

void registerPageCommands(CommandTable& table, plateforme::Platform& platform, partage::WifiRuntime& runtime,
                          const partage::PageSource& page, ImprimantePage& imprimante) {
  registerFileCommands(table, platform);
  maj::registerUpdateCommands(table, platform);
  registerPrintCommand(table, imprimante);
  partage::registerSharingCommands(table, runtime, page);
}

}  // namespace talvor::fenetre
