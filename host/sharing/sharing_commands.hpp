// The host commands that drive the sharing server.
#pragma once

#include <string_view>

#include "bridge/command_table.hpp"
#include "sharing/endpoints/page_source.hpp"
#include "sharing/wifi_runtime.hpp"

namespace talvor::partage {

// What the owner's page is told when the server accepted a collaborator's change, so that its relay
// drains it at once: the name of the event dispatched on its window (the headless tool writes it
// as a line).
inline constexpr std::string_view kEvenementChangementServeur = "talvor-changement-partage";

// `runtime` and `page` must outlive the table.
void registerSharingCommands(CommandTable& table, WifiRuntime& runtime, const PageSource& page);

}  // namespace talvor::partage
