/*
 * Builds the start-up configuration from the embedded page files, computes the page's first
 * address, and runs work on a thread with a chosen stack size. assemblerConfiguration requires the
 * configured page to exist with content. It collects the inline-script digests of every HTML file
 * into the content security policy and sets the page address to the asset origin plus the page's
 * path. runOnThreadWithStack hands the work and an exception slot to a new thread, joins it, then
 * rethrows whatever the work threw.
 */
#include "app_config.hpp"

#include <pthread.h>

#include <exception>

#include "assets/content_security_policy.hpp"

namespace talvor::fenetre {

AppConfig assemblerConfiguration(const PageAssets& assets) {
  AppConfig config;
  config.assets = &assets;
  std::string chemin = "/";
  chemin += config.fenetre.page;
  auto page = assets.exact(chemin);
  if (!page || page->bytes.empty())
    throw std::runtime_error("la page intégrée « " + std::string(config.fenetre.page) + " » est absente ou illisible");
  // The page's own inline scripts are the only ones the policy admits.
  std::vector<std::string> empreintes;
  for (const auto& chemin : assets.paths())
    if (auto asset = assets.exact(chemin); asset && asset->isHtml())
      for (auto& e : empreintesScriptsEnLigne(asset->bytes)) empreintes.push_back(std::move(e));
  config.politiqueSecurite = politiqueSecuriteContenu(empreintes);
  config.adressePage = std::string(kOrigineAssets);
  config.adressePage += chemin;
  return config;
}

std::string adresseInitiale(const AppConfig& config, const char* portMesure) {
  std::string adresse = config.adressePage;
  if (!portMesure) return adresse;
  const std::string port(portMesure);
  // Digits only and at most five of them keep stol from throwing. A leading zero passes and is
  // kept as written: "08080" gives "?mesure-demarrage=08080".
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return adresse;
  const long valeur = std::stol(port);
  if (valeur < 1 || valeur > 65535) return adresse;
  adresse += "?mesure-demarrage=";
  adresse += port;
  return adresse;
}

namespace {
struct ThreadWork {
  const std::function<void()>* work;
  std::exception_ptr error;
};

void* threadMain(void* raw) {
  auto* state = static_cast<ThreadWork*>(raw);
  try {
    (*state->work)();
  } catch (...) {
    state->error = std::current_exception();
  }
  return nullptr;
}

class ThreadAttributes {
 public:
  ThreadAttributes() : ok_(pthread_attr_init(&attr_) == 0) {}
  ~ThreadAttributes() {
    if (ok_) pthread_attr_destroy(&attr_);
  }
  ThreadAttributes(const ThreadAttributes&) = delete;
  ThreadAttributes& operator=(const ThreadAttributes&) = delete;
  bool setStack(std::size_t bytes) { return ok_ && pthread_attr_setstacksize(&attr_, bytes) == 0; }
  pthread_attr_t* get() { return &attr_; }

 private:
  pthread_attr_t attr_;
  bool ok_;
};
}  // namespace

void runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& work) {
  ThreadAttributes attributes;
  // Setting the stack size fails both when the attribute object could not be initialised and when
  // the size is rejected.
  if (!attributes.setStack(stackBytes)) throw ThreadCreationError(kErreurThreadConfiguration);
  ThreadWork state{&work, nullptr};
  pthread_t thread;
  if (pthread_create(&thread, attributes.get(), &threadMain, &state) != 0)
    throw ThreadCreationError(kErreurThreadConfiguration);
  // The join must come before reading state, since state lives on this stack and the thread stores
  // its exception there.
  pthread_join(thread, nullptr);
  if (state.error) std::rethrow_exception(state.error);
}

}  // namespace talvor::fenetre
