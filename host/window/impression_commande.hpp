// The print command: the page hands over its print page, the window's printer prints it alone.
#pragma once

#include <string>
#include <string_view>

namespace talvor {
class CommandTable;
}

namespace talvor::fenetre {

struct DemandeImpression {
  std::string html;      // the complete print page
  std::string nomTache;  // print-job name (the document's title)
  bool paysage = false;
  int margeMm = 0;  // paper margin on each side; the engine's printing ignores the page's own @page margin
};

// What prints a page; the window's implementation drives the web engine (window/gtk/webkit_printer.hpp).
class ImprimantePage {
 public:
  virtual ~ImprimantePage() = default;
  // Takes the request and returns at once; the printing itself happens on the main loop.
  virtual void imprimer(DemandeImpression demande) = 0;
};

inline constexpr int kMargeImpressionMaxMm = 50;

// What the print view lets its page load: inline styles, and images and fonts written as data:
// addresses. Nothing else is fetched, whatever the handed page names.
inline constexpr const char* kPolitiqueImpression =
    "default-src 'none'; img-src data:; font-src data:; style-src 'unsafe-inline'";

// `html` with the print view's policy as its very first element (after the doctype, if any), so
// that no part of the page can load anything before it or loosen it.
std::string avecPolitiqueImpression(std::string_view html);

// `imprimer_page`; `imprimante` must outlive the table.
void registerPrintCommand(CommandTable& table, ImprimantePage& imprimante);

}  // namespace talvor::fenetre
