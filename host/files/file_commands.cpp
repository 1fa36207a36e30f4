/*
 * Registers the two commands that let the page save a document and open an external link. Each
 * handler reads its arguments through CommandArgs, calls the file or platform code, and turns a
 * French error text into a failure outcome.
 */
#include "file_commands.hpp"

#include "bridge/command_table.hpp"
#include "external_links.hpp"
#include "local_files.hpp"
#include "platform/platform.hpp"

namespace talvor {

void registerFileCommands(CommandTable& table, plateforme::Platform& platform) {
  table.add("enregistrer_fichier_local", Execution::Immediate, [&platform](const CommandArgs& args) {
    DemandeEnregistrement demande{args.string("dossierApp"), args.string("nomFichier"), args.string("contenuBase64"),
                                  args.boolean("ouvrirApres")};
    auto resultat = enregistrerFichierLocal(platform, demande);
    if (auto* erreur = std::get_if<std::string>(&resultat)) return CommandOutcome::failure(*erreur);
    return CommandOutcome::success(std::get<std::filesystem::path>(resultat).string());
  });

  table.add("ouvrir_url_externe", Execution::Immediate, [&platform](const CommandArgs& args) {
    const std::string url = args.string("url");
    // The address is checked before the platform sees it, so a refused one never reaches the
    // default handler.
    if (!estUrlExterneAutorisee(url)) return CommandOutcome::failure(std::string(kRefusUrlExterne));
    if (auto erreur = platform.openWithDefaultHandler(url))
      return CommandOutcome::failure("Ouverture externe impossible : " + *erreur);
    return CommandOutcome::success();
  });
}

}  // namespace talvor
