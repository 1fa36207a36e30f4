// The one place where every command the page can call is registered: the window's table is built
// here, and so is the one the test compares with the page's list (page/hote/commandesHote.ts).
#pragma once

#include <cstdint>
#include <string>

namespace talvor {
class CommandTable;
}
namespace talvor::plateforme {
class Platform;
}
namespace talvor::partage {
class WifiRuntime;
class PageSource;
}  // namespace talvor::partage

namespace talvor::fenetre {

class ImprimantePage;

// The script that tells the page the sharing server accepted a collaborator's change (its relay
// drains it at once): the server's event, dispatched on the page's window.
std::string scriptChangementServeur(std::uint64_t revision);

// Everything passed in must outlive the table.
void registerPageCommands(CommandTable& table, plateforme::Platform& platform, partage::WifiRuntime& runtime,
                          const partage::PageSource& page, ImprimantePage& imprimante);

}  // namespace talvor::fenetre
