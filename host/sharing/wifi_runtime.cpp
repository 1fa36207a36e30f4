#include "wifi_runtime.hpp"

#include <system_error>

#include "connection.hpp"

namespace talvor::partage {

namespace {
constexpr auto kPauseAttente = std::chrono::milliseconds(30);
constexpr auto kPauseErreur = std::chrono::milliseconds(60);
constexpr auto kParcage = std::chrono::milliseconds(500);
}  // namespace

WifiRuntime::WifiRuntime(OptionsRuntime options) : options_(std::move(options)) {
  if (options_.connexionsMax == 0) options_.connexionsMax = 1;
}

WifiRuntime::~WifiRuntime() {
  actif = false;
  attendreFinEcoute();
  std::unique_lock creneaux(creneaux_);
  fin_ = true;
  travailArrive_.notify_all();
  creneauLibere_.wait(creneaux, [&] { return enService_ == 0; });
}

void WifiRuntime::attendreFinEcoute() {
  if (ecouteur_.joinable()) ecouteur_.join();
}

void WifiRuntime::lancerEcoute(plateforme::TcpListener ecoute, const PageSource& page) {
  attendreFinEcoute();
  ecouteur_ = std::thread(&WifiRuntime::boucleEcoute, this, std::move(ecoute), &page);
}

std::size_t WifiRuntime::connexionsOuvertes() {
  std::lock_guard creneaux(creneaux_);
  return enService_ - parques_ + enAttente_.size();
}

void WifiRuntime::boucleEcoute(plateforme::TcpListener ecoute, const PageSource* page) {
  while (actif.load()) {
    bool fileSaturee;
    {
      std::lock_guard creneaux(creneaux_);
      fileSaturee = enAttente_.size() >= options_.connexionsEnAttenteMax;
    }
    if (fileSaturee) {
      std::this_thread::sleep_for(kPauseAttente);
      continue;
    }
    plateforme::AcceptStatus statut;
    auto flux = ecoute.accept(statut);
    if (flux) {
      confier(std::move(*flux), page);
      continue;
    }
    // Idle: the pause ends early when a connection arrives, so a burst is not held back by it.
    if (statut == plateforme::AcceptStatus::NothingWaiting)
      ecoute.waitForConnection(kPauseAttente);
    else
      std::this_thread::sleep_for(kPauseErreur);
  }
}

void WifiRuntime::confier(plateforme::TcpStream flux, const PageSource* page) {
  std::unique_lock creneaux(creneaux_);
  // A parked thread takes it; otherwise a new thread while under the cap; otherwise it waits.
  if (parques_ > enAttente_.size() || enService_ >= options_.connexionsMax) {
    enAttente_.emplace_back(std::move(flux), page);
    travailArrive_.notify_one();
    return;
  }
  ++enService_;
  creneaux.unlock();
  try {
    std::thread(&WifiRuntime::travailleur, this, std::move(flux), page).detach();
  } catch (const std::system_error&) {
    // No thread to be had: this connection is closed unanswered, the listener goes on.
    creneaux.lock();
    --enService_;
    creneauLibere_.notify_all();
  }
}

bool WifiRuntime::suivante(plateforme::TcpStream& flux, const PageSource*& page) {
  std::unique_lock creneaux(creneaux_);
  // Parked a moment so a burst of connections reuses threads instead of creating one each.
  ++parques_;
  travailArrive_.wait_for(creneaux, kParcage, [&] { return !enAttente_.empty() || fin_; });
  --parques_;
  if (enAttente_.empty()) {
    --enService_;
    creneauLibere_.notify_all();
    return false;
  }
  flux = std::move(enAttente_.front().first);
  page = enAttente_.front().second;
  enAttente_.pop_front();
  return true;
}

void WifiRuntime::travailleur(plateforme::TcpStream flux, const PageSource* page) {
  do {
    try {
      servirConnexion(*this, *page, std::move(flux));
    } catch (const std::exception&) {
      // The connection closes without an answer; the server keeps running.
    }
  } while (suivante(flux, page));
}

}  // namespace talvor::partage
