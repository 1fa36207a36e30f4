/*
 * Reads the launch options one argument at a time. The first unknown argument stops reading with
 * an error naming it. A print folder is refused unless automation is also on.
 */
#include "window/options_lancement.hpp"

namespace talvor::fenetre {

namespace {
constexpr std::string_view kOptionDossierImpression = "--dossier-impression=";
}  // namespace

LectureOptions lireOptions(std::span<const std::string_view> arguments) {
  OptionsLancement options;
  for (const std::string_view argument : arguments) {
    if (argument == "--automation") {
      options.automation = true;
    } else if (argument.starts_with(kOptionDossierImpression) && argument.size() > kOptionDossierImpression.size()) {
      // A bare "--dossier-impression=" fails the size check and is rejected as unknown; a repeated
      // option keeps the last folder.
      options.dossierImpression = std::filesystem::path(argument.substr(kOptionDossierImpression.size()));
    } else {
      return {std::nullopt, "talvor-velisa : option inconnue « " + std::string(argument) +
                                " » (seules --automation et --dossier-impression=DOSSIER existent)"};
    }
  }
  // The program as users run it never prints anywhere but through the print dialog.
  if (options.dossierImpression && !options.automation)
    return {std::nullopt, "talvor-velisa : --dossier-impression ne vaut qu'avec --automation"};
  // No arguments yield the defaults: no automation, no print folder.
  return {options, {}};
}

}  // namespace talvor::fenetre
