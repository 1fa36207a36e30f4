// Where the page's file choices (restore a backup, import a package or a CSV, a logo) open: the
// folder the program saves its documents in, rather than wherever the toolkit last was. The
// chooser itself belongs to the window (window/gtk/file_chooser_gtk.hpp).
#pragma once

#include <filesystem>
#include <string_view>

namespace talvor::fenetre {

// The application's document folder when it exists (Documents/<application>, where backups and
// exports are written), else the Documents folder itself.
std::filesystem::path dossierChoixFichiers(std::string_view nomApplication);

}  // namespace talvor::fenetre
