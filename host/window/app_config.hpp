// The application configuration, assembled once at start-up.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "app_identity.hpp"
#include "assets/page_assets.hpp"

namespace talvor::fenetre {

struct AppConfig {
  AppIdentity identite;
  MainWindowProperties fenetre;
  std::string politiqueSecurite;
  const PageAssets* assets = nullptr;
  std::string adressePage;  // talvor://app/index.html
};

// Throws std::runtime_error when the embedded page has no usable "index.html".
AppConfig assemblerConfiguration(const PageAssets& assets);

// The page's first address. With a port number in `portMesure` (the start-up benchmark sets
// TALVOR_MESURE_DEMARRAGE), the page reports its first painted screen to 127.0.0.1 on that port;
// anything else is ignored. The origin never changes.
std::string adresseInitiale(const AppConfig& config, const char* portMesure);

inline constexpr std::size_t kPileConfiguration = 8u * 1024u * 1024u;
inline constexpr const char* kErreurThreadConfiguration = "unable to create thread with 8MiB stack";

struct ThreadCreationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs `work` on a new thread with a stack of `stackBytes` and waits for it; an exception of
// `work` is rethrown here. Throws ThreadCreationError when the thread cannot be created.
void runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& work);

}  // namespace talvor::fenetre
