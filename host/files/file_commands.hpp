// The two commands through which documents and links leave the page.
#pragma once

namespace talvor::plateforme {
class Platform;
}

namespace talvor {

class CommandTable;

// `enregistrer_fichier_local` and `ouvrir_url_externe`; `platform` must outlive the table.
void registerFileCommands(CommandTable& table, plateforme::Platform& platform);

}  // namespace talvor
