// One program per user and data folder. Two programs on the same folder each keep their own copy
// of the page's storage, so what one saves the other overwrites or never sees; and their sharing
// servers answer the same phones from two states. A second start therefore hands its launch to the
// running program, which raises its window, and exits.
//
// The running program owns a name on the user's session bus derived from the data folder, so
// another user, or the same user on another folder (the end-to-end tests' own), runs apart.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talvor::fenetre {

class InstanceUnique {
 public:
  virtual ~InstanceUnique() = default;

  // True when another program already holds the folder.
  virtual bool dejaOuverte() const = 0;

  // Second start: asks the running program to raise its window, with this launch's startup
  // notification id or activation token (empty when none), and waits until the request left.
  // The system's error text when it could not be sent.
  virtual std::optional<std::string> demanderPresentation(const std::string& jeton) = 0;

  // First start: `presenter` runs on the main loop for each later start, with its token.
  virtual void surPresentation(std::function<void(const std::string& jeton)> presenter) = 0;

  // Gives the folder up as soon as the window is closed, so a start made while this process ends
  // opens a window of its own instead of calling this one.
  virtual void liberer() = 0;
};

// Claims `dossierDonnees` (the web view's data folder). Without a session bus nothing can be
// claimed: the program then runs as the only one, as it would have before.
std::unique_ptr<InstanceUnique> creerInstanceUnique(std::string_view identifiant,
                                                    const std::filesystem::path& dossierDonnees);

}  // namespace talvor::fenetre
