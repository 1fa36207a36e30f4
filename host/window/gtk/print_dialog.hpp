// The system print dialog, shown before a page goes to the printer.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "window/gtk/gobject_ptr.hpp"

namespace talvor::fenetre {

struct ChoixImpression {
  GObjectPtr<GtkPrintSettings> reglages;  // printer, copies, pages…
  GObjectPtr<GtkPageSetup> page;          // paper, orientation, margins as finally chosen
};

// Runs the dialog (modal to `parent`, in a nested main loop) starting from `page` and the
// `precedents` choices; nothing when the user cancels.
std::optional<ChoixImpression> demanderImpression(GtkWindow* parent, GtkPageSetup* page, GtkPrintSettings* precedents);

}  // namespace talvor::fenetre
