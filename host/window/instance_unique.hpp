// One program per user and data folder. Two programs on the same folder each keep their own copy
// of the page's storage, so what one saves the other overwrites or never sees; and their sharing
// servers answer the same phones from two states. A second start therefore hands its launch to the
// running program, which raises its window, and exits.
//
// The running program owns a name on the user's session bus derived from the data folder, so
// another user, or the same user on another folder (the end-to-end tests' own), runs apart.
#pragma once

#include <gio/gio.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gobject_ptr.hpp"

namespace talvor {

class InstanceUnique {
 public:
  // Claims `dossierDonnees` (the web view's data folder). Without a session bus nothing can be
  // claimed: the program then runs as the only one, as it would have before.
  InstanceUnique(std::string_view identifiant, const std::filesystem::path& dossierDonnees);
  InstanceUnique(const InstanceUnique&) = delete;
  InstanceUnique& operator=(const InstanceUnique&) = delete;

  // True when another program already holds the folder.
  bool dejaOuverte() const { return distante_; }

  // Second start: asks the running program to raise its window, with this launch's startup
  // notification id or activation token (empty when none), and waits until the request left.
  // The system's error text when it could not be sent.
  std::optional<std::string> demanderPresentation(const std::string& jeton);

  // First start: `presenter` runs on the main loop for each later start, with its token.
  void surPresentation(std::function<void(const std::string& jeton)> presenter);

  // Gives the folder up as soon as the window is closed, so a start made while this process ends
  // opens a window of its own instead of calling this one.
  void liberer();

  // The bus name (for diagnostics); empty when no bus was reached.
  const std::string& nom() const { return nom_; }

 private:
  static void surAction(GSimpleAction* action, GVariant* parametre, gpointer self);
  static void surActivation(GApplication* application, gpointer self);

  GObjectPtr<GApplication> application_;
  std::function<void(const std::string&)> presenter_;
  std::string nom_;
  bool distante_ = false;
};

// The name claimed for a data folder: the application identifier followed by a digest of the
// folder's absolute path, a valid bus name whatever the path holds.
std::string nomInstance(std::string_view identifiant, const std::filesystem::path& dossierDonnees);

}  // namespace talvor
