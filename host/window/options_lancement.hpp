// The desktop program's command line: --automation (WebDriver may drive the window, for the
// end-to-end tests) and, with it only, --dossier-impression=DOSSIER.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace talvor::fenetre {

struct OptionsLancement {
  bool automation = false;
  // Automation only: print pages are written there as PDF files instead of opening the dialog.
  std::optional<std::filesystem::path> dossierImpression;
};

struct LectureOptions {
  std::optional<OptionsLancement> options;
  std::string erreur;  // why the options are refused, when they are
};

// `arguments` without the program's name.
LectureOptions lireOptions(std::span<const std::string_view> arguments);

}  // namespace talvor::fenetre
