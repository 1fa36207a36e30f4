// The host commands that drive the sharing server.
#pragma once

#include "bridge/command_table.hpp"
#include "sharing/endpoints/page_source.hpp"
#include "sharing/wifi_runtime.hpp"

namespace talvor::partage {

// `runtime` and `page` must outlive the table.
void registerSharingCommands(CommandTable& table, WifiRuntime& runtime, const PageSource& page);

}  // namespace talvor::partage
