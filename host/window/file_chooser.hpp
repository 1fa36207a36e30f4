// The page's file choices (restore a backup, import a package or a CSV, a logo) in the host's own
// GTK chooser, opening where the program saves its documents rather than wherever GTK last was.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <string_view>

namespace talvor {

// The application's document folder when it exists (Documents/<application>, where backups and
// exports are written), else the Documents folder itself.
std::filesystem::path dossierChoixFichiers(std::string_view nomApplication);

// Answers the view's "run-file-chooser" requests with a chooser opened in dossierChoixFichiers.
// The referenced name must outlive the view (the application's identity does).
void installerChoixFichiers(WebKitWebView* view, const std::string_view& nomApplication);

}  // namespace talvor
