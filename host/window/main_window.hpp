// The one window: a GTK window holding the web view that shows the page.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "app_config.hpp"

namespace talvor {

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
  void show();
  // Brings the window to the front for a later launch, with that launch's startup notification id
  // or activation token (empty when it had none), so the desktop lets it take the focus.
  void presenter(const std::string& jeton);

 private:
  GtkWidget* window_ = nullptr;    // owned by GTK once shown; destroyed in the destructor
  WebKitWebView* view_ = nullptr;  // owned by the window
  const AppConfig& config_;
};

}  // namespace talvor
