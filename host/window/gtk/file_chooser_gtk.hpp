// The page's file choices in GTK's own chooser, opened in dossierChoixFichiers.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace talvor::fenetre {

// Answers the view's "run-file-chooser" requests. The referenced name must outlive the view (the
// application's identity does).
void installerChoixFichiers(WebKitWebView* view, const std::string_view& nomApplication);

}  // namespace talvor::fenetre
