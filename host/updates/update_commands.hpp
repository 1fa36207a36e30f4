// The update channel's two commands, both run on the worker pool: `verifier_manifeste_maj_http`
// and `telecharger_et_lancer_maj_exe`.
#pragma once

#include <memory>

namespace talvor {
class CommandTable;
}
namespace talvor::plateforme {
class Platform;
}

namespace talvor::maj {

class TransportCurl;

// With the system's curl; `platform` (which starts the installer) must outlive the table.
void registerUpdateCommands(CommandTable& table, plateforme::Platform& platform);
// With the given transport (the update channel's tests).
void registerUpdateCommands(CommandTable& table, plateforme::Platform& platform,
                            std::shared_ptr<const TransportCurl> curl);

}  // namespace talvor::maj
