#include "page_commands.hpp"

#include "bridge/command_table.hpp"
#include "files/file_commands.hpp"
#include "sharing_commands.hpp"
#include "updates/update_commands.hpp"

namespace talvor {

void registerPageCommands(CommandTable& table, plateforme::Platform& platform, partage::WifiRuntime& runtime,
                          const partage::PageSource& page) {
  registerFileCommands(table, platform);
  maj::registerUpdateCommands(table, platform);
  partage::registerSharingCommands(table, runtime, page);
}

}  // namespace talvor
