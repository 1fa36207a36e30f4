/*
 * Builds the single top-level GTK window and its web view on the shared web context, attaches the
 * bridge to the view's content manager, and refuses new windows. Showing is deferred: show()
 * records the request and shows at once if a load has already committed, finished or failed;
 * otherwise it arms a fallback timer. afficher() runs at most once and cancels that timer. Closing
 * goes through an idle source, and destroying the window ends gtk_main.
 */
#include "window/gtk/main_window.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "window/gtk/bridge_host.hpp"
#include "window/gtk/file_chooser_gtk.hpp"
#include "window/gtk/gobject_ptr.hpp"

namespace talvor::fenetre {

namespace {

// The window icon comes from the page's own icon, so there is one drawing of it.
void setIconFromAssets(GtkWindow* window, const PageAssets& assets) {
  // Without that asset, or when it does not decode, the window keeps the default icon.
  auto png = assets.exact("/icon-256.png");
  if (!png) return;
  auto loader = adopt(gdk_pixbuf_loader_new());
  if (!gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(png->bytes.data()), png->bytes.size(),
                               nullptr) ||
      !gdk_pixbuf_loader_close(loader.get(), nullptr))
    return;
  // The pixbuf belongs to the loader; gtk_window_set_icon takes its own reference before the
  // loader is released at the end of this function.
  if (GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader.get())) gtk_window_set_icon(window, icon);
}

// No page may open a second window.
GtkWidget* refuseNewWindow(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// The page's background colour, painted by the view until the page paints its own.
constexpr GdkRGBA kFondPage{0xF6 / 255.0, 0xF7 / 255.0, 0xF9 / 255.0, 1.0};

// The window waits for the page to arrive (its loading screen is inline in index.html and paints at
// once), so an old PC shows no empty frame; past this delay it shows anyway.
constexpr guint kDelaiAffichageMs = 1500;

}  // namespace

MainWindow::MainWindow(const AppConfig& config, WebKitWebContext* context, BridgeHost& bridge, bool automation)
    : config_(config) {
  const MainWindowProperties& p = config.fenetre;
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window_) throw std::runtime_error("création de la fenêtre impossible");
  // Sinks the floating reference, so the widget object survives gtk_widget_destroy until the
  // destructor's unref.
  g_object_ref_sink(window_);
  const std::string titre(p.titre), role(p.label);
  gtk_window_set_title(GTK_WINDOW(window_), titre.c_str());
  gtk_window_set_role(GTK_WINDOW(window_), role.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), p.largeur, p.hauteur);
  GdkGeometry minimum{};
  minimum.min_width = p.largeurMin;
  minimum.min_height = p.hauteurMin;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &minimum, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window_), p.redimensionnable);
  gtk_window_set_decorated(GTK_WINDOW(window_), p.decoree);
  gtk_window_set_keep_above(GTK_WINDOW(window_), p.toujoursDessus);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), FALSE);
  gtk_window_set_focus_on_map(GTK_WINDOW(window_), p.focalisee);
  if (config.assets) setIconFromAssets(GTK_WINDOW(window_), *config.assets);
  // Every path that destroys the window (its close button, fermer(), the view's close request, the
  // destructor) ends the main loop.
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  auto manager = adopt(webkit_user_content_manager_new());
  GtkWidget* widget =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", manager.get(),
                              "is-controlled-by-automation", automation ? TRUE : FALSE, nullptr));
  if (!widget) throw std::runtime_error("création de la vue web impossible");
  view_ = WEBKIT_WEB_VIEW(widget);
  // Attached before any load, so the bridge's document-start script is in place for the very first
  // page.
  bridge.attach(manager.get(), view_);
  webkit_web_view_set_background_color(view_, &kFondPage);
  installerChoixFichiers(view_, config.identite.nomProduit);
  // Committed and finished both count as arrival, so pageArrivee may run twice per load;
  // afficher() ignores every call after the first.
  g_signal_connect(view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer self) {
                     if (e == WEBKIT_LOAD_COMMITTED || e == WEBKIT_LOAD_FINISHED)
                       static_cast<MainWindow*>(self)->pageArrivee();
                   }),
                   this);
  g_signal_connect(view_, "load-failed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, char*, GError*, gpointer self) {
                     static_cast<MainWindow*>(self)->pageArrivee();
                     // FALSE leaves the failed load to WebKit's default handling; the window is
                     // still shown.
                     return FALSE;
                   }),
                   this);

  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  // The inspector is enabled only when the view is driven by automation.
  webkit_settings_set_enable_developer_extras(settings, automation);
  g_signal_connect(view_, "create", G_CALLBACK(refuseNewWindow), nullptr);
  // A close request for the page (from automation, for instance) closes the window, as its button does.
  g_signal_connect_swapped(view_, "close", G_CALLBACK(gtk_widget_destroy), window_);

  gtk_container_add(GTK_CONTAINER(window_), widget);
}

void MainWindow::charger(const std::string& adresse) { webkit_web_view_load_uri(view_, adresse.c_str()); }

void MainWindow::evaluer(const std::string& script) {
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

void MainWindow::fermer() {
  if (fermeture_) return;
  // At most one close is pending at a time; the callback clears the id before destroying, and the
  // destructor removes it if it never ran.
  fermeture_ = g_idle_add(
      +[](gpointer self) {
        auto* fenetre = static_cast<MainWindow*>(self);
        fenetre->fermeture_ = 0;
        gtk_widget_destroy(fenetre->window_);
        return G_SOURCE_REMOVE;
      },
      this);
}

void MainWindow::show() {
  afficherDemande_ = true;
  // The page has already arrived, so the window shows now and no timer is armed.
  if (pageArrivee_) return afficher();
  delai_ = g_timeout_add(
      kDelaiAffichageMs,
      +[](gpointer self) {
        auto* fenetre = static_cast<MainWindow*>(self);
        fenetre->delai_ = 0;
        fenetre->afficher();
        return G_SOURCE_REMOVE;
      },
      this);
}

void MainWindow::pageArrivee() {
  pageArrivee_ = true;
  if (afficherDemande_) afficher();
}

void MainWindow::afficher() {
  if (affichee_) return;
  affichee_ = true;
  // When the page arrives first, the fallback timer is removed so it cannot fire on a window that
  // is already shown.
  if (delai_) g_source_remove(std::exchange(delai_, 0));
  gtk_widget_show_all(window_);
  if (config_.fenetre.focalisee) gtk_window_present(GTK_WINDOW(window_));
}

void MainWindow::presenter(const std::string& jeton) {
  // With an empty token the startup id is left unset, and the window is still presented.
  if (!jeton.empty()) gtk_window_set_startup_id(GTK_WINDOW(window_), jeton.c_str());
  gtk_window_present(GTK_WINDOW(window_));
}

MainWindow::~MainWindow() {
  if (delai_) g_source_remove(delai_);
  if (fermeture_) g_source_remove(fermeture_);
  // Disconnects the lambdas that carry this pointer, so no load signal reaches a half-destroyed
  // MainWindow while the window is torn down.
  if (view_) g_signal_handlers_disconnect_by_data(view_, this);
  if (window_) {
    gtk_widget_destroy(window_);
    g_object_unref(window_);
  }
}

}  // namespace talvor::fenetre
