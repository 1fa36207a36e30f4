#include <gio/gio.h>

#include <system_error>

#include "window/gtk/gobject_ptr.hpp"
#include "window/instance_unique.hpp"

namespace talvor::fenetre {

namespace {

constexpr const char* kActionPresenter = "presenter";

// The name claimed for a data folder: the application identifier followed by a digest of the
// folder's absolute path, a valid bus name whatever the path holds.
std::string nomInstance(std::string_view identifiant, const std::filesystem::path& dossierDonnees) {
  std::error_code ec;
  std::filesystem::path chemin = std::filesystem::weakly_canonical(dossierDonnees, ec);
  if (ec) chemin = dossierDonnees.lexically_normal();
  const std::string texte = chemin.string();
  GCharPtr empreinte(
      g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(texte.data()), texte.size()));
  // A bus name element may not start with a digit, and 32 hexadecimal digits are plenty.
  return std::string(identifiant) + ".Dossier_" + std::string(empreinte.get()).substr(0, 32);
}

// The claim is a GApplication: its name on the bus, and a "presenter" action the next start calls.
class InstanceUniqueGio final : public InstanceUnique {
 public:
  InstanceUniqueGio(std::string_view identifiant, const std::filesystem::path& dossierDonnees);
  InstanceUniqueGio(const InstanceUniqueGio&) = delete;
  InstanceUniqueGio& operator=(const InstanceUniqueGio&) = delete;

  bool dejaOuverte() const override { return distante_; }
  std::optional<std::string> demanderPresentation(const std::string& jeton) override;
  void surPresentation(std::function<void(const std::string& jeton)> presenter) override;
  void liberer() override;

 private:
  static void surAction(GSimpleAction* action, GVariant* parametre, gpointer self);
  static void surActivation(GApplication* application, gpointer self);

  GObjectPtr<GApplication> application_;
  std::function<void(const std::string&)> presenter_;
  bool enregistree_ = false;
  bool distante_ = false;
};

InstanceUniqueGio::InstanceUniqueGio(std::string_view identifiant, const std::filesystem::path& dossierDonnees) {
  const std::string nom = nomInstance(identifiant, dossierDonnees);
  application_ = adopt(g_application_new(nom.c_str(), G_APPLICATION_DEFAULT_FLAGS));
  auto action = adopt(g_simple_action_new(kActionPresenter, G_VARIANT_TYPE_STRING));
  g_signal_connect(action.get(), "activate", G_CALLBACK(&InstanceUniqueGio::surAction), this);
  g_action_map_add_action(G_ACTION_MAP(application_.get()), G_ACTION(action.get()));
  g_signal_connect(application_.get(), "activate", G_CALLBACK(&InstanceUniqueGio::surActivation), this);

  GError* erreur = nullptr;
  if (!g_application_register(application_.get(), nullptr, &erreur)) {
    // No session bus: nothing to claim.
    g_debug("instance unique impossible (%s) : ce programme tourne seul", erreur ? erreur->message : "?");
    g_clear_error(&erreur);
    return;
  }
  enregistree_ = true;
  distante_ = g_application_get_is_remote(application_.get());
}

std::optional<std::string> InstanceUniqueGio::demanderPresentation(const std::string& jeton) {
  g_action_group_activate_action(G_ACTION_GROUP(application_.get()), kActionPresenter,
                                 g_variant_new_string(jeton.c_str()));
  GDBusConnection* bus = g_application_get_dbus_connection(application_.get());
  if (!bus) return std::string("bus de session indisponible");
  GError* erreur = nullptr;
  if (!g_dbus_connection_flush_sync(bus, nullptr, &erreur)) {
    std::string texte = erreur ? erreur->message : "?";
    g_clear_error(&erreur);
    return texte;
  }
  return std::nullopt;
}

void InstanceUniqueGio::surPresentation(std::function<void(const std::string& jeton)> presenter) {
  presenter_ = std::move(presenter);
}

void InstanceUniqueGio::liberer() {
  presenter_ = nullptr;
  if (!application_) return;
  // The name is released when the application goes; the request must leave before the process does.
  GDBusConnection* bus = distante_ || !enregistree_ ? nullptr : g_application_get_dbus_connection(application_.get());
  GObjectPtr<GDBusConnection> garde = retain(bus);
  application_.reset();
  if (garde) g_dbus_connection_flush_sync(garde.get(), nullptr, nullptr);
}

void InstanceUniqueGio::surAction(GSimpleAction*, GVariant* parametre, gpointer self) {
  auto* instance = static_cast<InstanceUniqueGio*>(self);
  if (instance->presenter_) instance->presenter_(parametre ? g_variant_get_string(parametre, nullptr) : "");
}

// A plain activation (a launcher that activates over the bus) raises the window too.
void InstanceUniqueGio::surActivation(GApplication*, gpointer self) {
  auto* instance = static_cast<InstanceUniqueGio*>(self);
  if (instance->presenter_) instance->presenter_("");
}

}  // namespace

std::unique_ptr<InstanceUnique> creerInstanceUnique(std::string_view identifiant,
                                                    const std::filesystem::path& dossierDonnees) {
  return std::make_unique<InstanceUniqueGio>(identifiant, dossierDonnees);
}

}  // namespace talvor::fenetre
