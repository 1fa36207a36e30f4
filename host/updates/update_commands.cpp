/*
 * Registers the two update commands on the command table; both run on the worker pool and share
 * one curl transport, which is the system's curl unless a transport is passed in. The manifest
 * command hands the page's url to recupererManifeste. The download command builds a request from
 * the url, file name and expected digest, and runs telechargerEtLancer with the platform while
 * holding a shared mutex. Exceptions from either command become failure answers prefixed with that
 * command's message.
 */
#include "update_commands.hpp"

#include <mutex>

#include "bridge/command_table.hpp"
#include "curl_transport.hpp"
#include "installer_download.hpp"
#include "manifest_fetch.hpp"
#include "update_messages.hpp"

namespace talvor::maj {

void registerUpdateCommands(CommandTable& table, plateforme::Platform& platform) {
  registerUpdateCommands(table, platform, std::make_shared<CurlSysteme>());
}

void registerUpdateCommands(CommandTable& table, plateforme::Platform& platform,
                            std::shared_ptr<const TransportCurl> curl) {
  table.add("verifier_manifeste_maj_http", Execution::Worker, [curl](const CommandArgs& args) {
    const std::string url = args.string("url");
    try {
      return recupererManifeste(*curl, url);
    } catch (const std::exception& e) {
      return CommandOutcome::failure(std::string(kTacheInterrompue) + e.what());
    }
  });

  // One download at a time: each clears the temporaries a cut download left behind, which must
  // never be another one's file in progress.
  auto unSeul = std::make_shared<std::mutex>();
  table.add("telecharger_et_lancer_maj_exe", Execution::Worker, [curl, unSeul, &platform](const CommandArgs& args) {
    DemandeInstallation demande{args.string("url"), args.string("nomFichier"), args.string("sha256Attendu")};
    try {
      // The lock is taken inside the try block, so an exception while locking also ends as a
      // failure answer.
      std::lock_guard verrou(*unSeul);
      return telechargerEtLancer(*curl, platform, demande);
    } catch (const std::exception& e) {
      return CommandOutcome::failure(std::string(kTacheReseauInterrompue) + e.what());
    }
  });
}

}  // namespace talvor::maj
