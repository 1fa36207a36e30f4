// The one window: a GTK window holding the web view that shows the page (the face's GTK half).
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "window/app_config.hpp"

namespace talvor::fenetre {

class BridgeHost;

class MainWindow {
 public:
  // Throws std::runtime_error when the window or its web view cannot be created.
  MainWindow(const AppConfig& config, WebKitWebContext* context, BridgeHost& bridge, bool automation);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  WebKitWebView* view() const { return view_; }
  GtkWindow* window() const { return GTK_WINDOW(window_); }
  void charger(const std::string& adresse);
  void evaluer(const std::string& script);
  // Shows the window once the page has arrived (committed), or after a short delay at most.
  void show();
  // As the close button: the window is destroyed, from the main loop (never inside a signal of the
  // view it destroys, such as a bridge message), and the main loop ends.
  void fermer();
  // The view's load reached its committed state (or failed): there is something to paint.
  void pageArrivee();
  // Brings the window to the front for a later launch, with that launch's startup notification id
  // or activation token (empty when it had none), so the desktop lets it take the focus.
  void presenter(const std::string& jeton);

 private:
  void afficher();

  GtkWidget* window_ = nullptr;    // owned by GTK once shown; destroyed in the destructor
  WebKitWebView* view_ = nullptr;  // owned by the window
  const AppConfig& config_;
  bool afficherDemande_ = false;
  bool pageArrivee_ = false;
  bool affichee_ = false;
  guint delai_ = 0;      // the fallback timer's source id while it runs
  guint fermeture_ = 0;  // the pending close's source id
};

}  // namespace talvor::fenetre
