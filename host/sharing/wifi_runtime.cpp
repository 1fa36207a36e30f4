#include "sharing/wifi_runtime.hpp"

#include <algorithm>
#include <system_error>

#include "sharing/state/state_file.hpp"

namespace talvor::partage {

namespace {
constexpr auto kPauseAttente = std::chrono::milliseconds(30);
constexpr auto kPauseErreur = std::chrono::milliseconds(60);
constexpr auto kParcage = std::chrono::milliseconds(500);
// A request that has not sent its head within this time, or sends its body slower than
// kDebitMinimal, is not moving: it gives its slot up when others wait for one.
constexpr auto kImmobile = std::chrono::seconds(2);
constexpr std::size_t kDebitMinimal = 16 * 1024;  // bytes per second
// A waiting read looks at the runtime's clock at least this often (that clock may be set).
constexpr auto kRegardHorloge = std::chrono::milliseconds(250);
}  // namespace

SuiviConnexion::SuiviConnexion(WifiRuntime& runtime, plateforme::TcpStream& flux) : runtime_(runtime) {
  std::lock_guard creneaux(runtime_.creneaux_);
  place_ = runtime_.lecteurs_.insert(runtime_.lecteurs_.end(), Lecteur{&flux, std::chrono::steady_clock::now()});
  if (runtime_.fin_) place_->coupe = true;
}

SuiviConnexion::~SuiviConnexion() {
  std::lock_guard creneaux(runtime_.creneaux_);
  runtime_.octetsCorps_ -= reserve_;
  runtime_.lecteurs_.erase(place_);
}

bool SuiviConnexion::enService() const {
  std::lock_guard creneaux(runtime_.creneaux_);
  return !place_->coupe && !runtime_.fin_;
}

void SuiviConnexion::progres(std::size_t octets, bool teteComplete) {
  std::lock_guard creneaux(runtime_.creneaux_);
  place_->octets += octets;
  place_->teteComplete = teteComplete;
}

void SuiviConnexion::lectureFinie() {
  std::lock_guard creneaux(runtime_.creneaux_);
  place_->enLecture = false;
}

bool SuiviConnexion::reserverCorps(std::size_t octets) {
  std::lock_guard creneaux(runtime_.creneaux_);
  if (octets > runtime_.options_.octetsCorpsMax - runtime_.octetsCorps_) return false;
  runtime_.octetsCorps_ += octets;
  reserve_ += octets;
  return true;
}

void WifiRuntime::faireDeLaPlace() {
  if (enService_ < options_.connexionsMax || parques_ > 0) return;
  std::size_t liberees = 0;
  for (const Lecteur& l : lecteurs_) liberees += l.coupe;
  while (liberees < enAttente_.size() && couperLecteurImmobile()) ++liberees;
}

bool WifiRuntime::couperLecteurImmobile() {
  auto maintenant = std::chrono::steady_clock::now();
  Lecteur* choisi = nullptr;
  for (Lecteur& l : lecteurs_) {
    if (!l.enLecture || l.coupe || maintenant - l.debut < kImmobile) continue;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(maintenant - l.debut).count();
    bool immobile = !l.teteComplete || l.octets * 1000 / static_cast<std::size_t>(ms) < kDebitMinimal;
    if (immobile && (choisi == nullptr || l.debut < choisi->debut)) choisi = &l;
  }
  if (choisi == nullptr) return false;
  choisi->coupe = true;
  choisi->flux->interrupt();
  return true;
}

WifiRuntime::WifiRuntime(OptionsRuntime options) : options_(std::move(options)) {
  if (options_.connexionsMax == 0) options_.connexionsMax = 1;
}

WifiRuntime::~WifiRuntime() {
  actif = false;
  attendreFinEcoute();
  std::unique_lock creneaux(creneaux_);
  fin_ = true;
  // Clients are not waited for: connections waiting for a slot are dropped, and those being
  // served are cut, so a client trickling bytes cannot keep the process alive.
  enAttente_.clear();
  for (Lecteur& l : lecteurs_) {
    l.coupe = true;
    l.flux->interrupt();
  }
  travailArrive_.notify_all();
  revisionBouge_.notify_all();
  creneauLibere_.wait(creneaux, [&] { return enService_ == 0; });
  creneaux.unlock();
  ecrireRevisionFinale();
}

void WifiRuntime::ecrireRevisionFinale() noexcept {
  try {
    std::unique_lock verrouEtat = verrouFichiersEcrits();
    ContexteEtat ctx = contexte();
    enregistrerRevisionExacte(ctx);
    verrouEtat.unlock();
    terminer(ctx);
  } catch (const std::exception&) {
    // Nothing written: the next start goes on from the reservation, above every revision handed out.
  }
}

void WifiRuntime::publierRevision(std::uint64_t revision) {
  std::lock_guard creneaux(creneaux_);
  if (revision <= revisionPubliee_) return;
  revisionPubliee_ = revision;
  revisionBouge_.notify_all();
}

void WifiRuntime::attendreRevision(std::uint64_t revision, std::int64_t secondes) {
  const std::int64_t debut = maintenant();
  const std::int64_t echeance = debut + secondes * 1000;
  std::unique_lock creneaux(creneaux_);
  ++attentes_;
  for (;;) {
    if (revisionPubliee_ > revision || fin_ || !actif.load()) break;
    if (departsDemandes_ > 0) {
      --departsDemandes_;
      break;
    }
    // A clock set back ends the wait rather than stretch it.
    const std::int64_t present = maintenant();
    if (present >= echeance || present < debut) break;
    revisionBouge_.wait_for(
        creneaux, std::min<std::chrono::milliseconds>(kRegardHorloge, std::chrono::milliseconds(echeance - present)));
  }
  --attentes_;
  departsDemandes_ = std::min(departsDemandes_, attentes_);
}

void WifiRuntime::reveillerAttentes() {
  std::lock_guard creneaux(creneaux_);
  revisionBouge_.notify_all();
}

std::size_t WifiRuntime::attentesEnCours() {
  std::lock_guard creneaux(creneaux_);
  return attentes_;
}

void WifiRuntime::observerChangementsAcceptes(ObservateurChangement observateur) {
  std::lock_guard observation(observation_);
  observateur_ = std::move(observateur);
}

void WifiRuntime::changementAccepte(std::uint64_t revision) {
  ObservateurChangement observateur;
  {
    std::lock_guard observation(observation_);
    observateur = observateur_;
  }
  if (observateur) observateur(revision);
}

std::unique_lock<std::mutex> WifiRuntime::verrouFichiersEcrits() {
  for (;;) {
    std::unique_lock verrouEtat(verrou);
    if (ecrivain_.toutEcrit()) return verrouEtat;
    std::uint64_t programmee = ecrivain_.programmee();
    verrouEtat.unlock();
    ecrivain_.attendre(programmee);
  }
}

void WifiRuntime::attendreFinEcoute() {
  if (ecouteur_.joinable()) ecouteur_.join();
}

void WifiRuntime::lancerEcoute(plateforme::TcpListener ecoute, Service service) {
  attendreFinEcoute();
  {
    // Threads of an earlier listener may still be serving: they take the new service with the
    // next connection, never while one is changed.
    std::lock_guard creneaux(creneaux_);
    service_ = std::move(service);
  }
  ecouteur_ = std::thread(&WifiRuntime::boucleEcoute, this, std::move(ecoute));
}

std::size_t WifiRuntime::connexionsOuvertes() {
  std::lock_guard creneaux(creneaux_);
  return enService_ - parques_ + enAttente_.size();
}

void WifiRuntime::boucleEcoute(plateforme::TcpListener ecoute) {
  while (actif.load()) {
    bool fileSaturee;
    {
      std::lock_guard creneaux(creneaux_);
      faireDeLaPlace();
      fileSaturee = enAttente_.size() >= options_.connexionsEnAttenteMax;
    }
    if (fileSaturee) {
      std::this_thread::sleep_for(kPauseAttente);
      continue;
    }
    plateforme::AcceptStatus statut;
    auto flux = ecoute.accept(statut);
    if (flux) {
      confier(std::move(*flux));
      continue;
    }
    // Idle: the pause ends early when a connection arrives, so a burst is not held back by it.
    if (statut == plateforme::AcceptStatus::NothingWaiting)
      ecoute.waitForConnection(kPauseAttente);
    else
      std::this_thread::sleep_for(kPauseErreur);
  }
}

void WifiRuntime::confier(plateforme::TcpStream flux) {
  std::unique_lock creneaux(creneaux_);
  // A parked thread takes it; otherwise a new thread while under the cap; otherwise it waits.
  if (parques_ > enAttente_.size() || enService_ >= options_.connexionsMax) {
    enAttente_.push_back(std::move(flux));
    travailArrive_.notify_one();
    // No parked thread takes it: a read waiting for a change gives its slot up, answered as it stands.
    if (parques_ < enAttente_.size() && attentes_ > departsDemandes_) {
      ++departsDemandes_;
      revisionBouge_.notify_all();
    }
    faireDeLaPlace();
    return;
  }
  ++enService_;
  creneaux.unlock();
  try {
    std::thread(&WifiRuntime::travailleur, this, std::move(flux)).detach();
  } catch (const std::system_error&) {
    // No thread to be had: this connection is closed unanswered, the listener goes on.
    creneaux.lock();
    --enService_;
    creneauLibere_.notify_all();
  }
}

bool WifiRuntime::suivante(plateforme::TcpStream& flux) {
  std::unique_lock creneaux(creneaux_);
  // Parked a moment so a burst of connections reuses threads instead of creating one each.
  ++parques_;
  travailArrive_.wait_for(creneaux, kParcage, [&] { return !enAttente_.empty() || fin_; });
  --parques_;
  if (enAttente_.empty() || fin_) {
    --enService_;
    creneauLibere_.notify_all();
    return false;
  }
  flux = std::move(enAttente_.front());
  enAttente_.pop_front();
  return true;
}

void WifiRuntime::travailleur(plateforme::TcpStream flux) {
  do {
    Service service;
    {
      std::lock_guard creneaux(creneaux_);
      service = service_;
    }
    try {
      service(std::move(flux));
    } catch (const std::exception&) {
      // The connection closes without an answer; the server keeps running.
    }
  } while (suivante(flux));
}

}  // namespace talvor::partage
