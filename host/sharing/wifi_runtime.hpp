// The sharing server's runtime: the running flag, the one lock over the shared state, and the
// listener with its connection threads. Created once by the host and kept for the process.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/clock.hpp"
#include "platform/socket.hpp"
#include "sharing/state/file_writer.hpp"
#include "sharing/state/wifi_state.hpp"

namespace talvor::partage {

// Finds the local IPv4 address (host order) used to reach ip:port; nullopt on failure.
using SondeAdresse = std::function<std::optional<std::uint32_t>(std::string_view ip, std::uint16_t port)>;

struct OptionsRuntime {
  const plateforme::Clock* horloge = &plateforme::systemClock();
  // LOCALAPPDATA: the state files live in <it>/TALVOR/<nomDossierPaquet>/; none: nothing is kept.
  std::optional<std::filesystem::path> dossierDonneesLocales;
  SondeAdresse sonde = plateforme::probeOutgoingAddress;
  // Where page files missing from the embedded assets are looked for.
  std::filesystem::path dossierDist = "../dist";
  // Connections served at once; later ones wait for a free slot.
  std::size_t connexionsMax = 512;
  // Accepted connections allowed to wait for a slot; beyond, the system's backlog holds them.
  std::size_t connexionsEnAttenteMax = 2048;
  // Request bodies held by all connections together; a request that would go beyond is closed
  // unanswered (a collaborator's page keeps its change and sends it again).
  std::size_t octetsCorpsMax = 64u << 20;
};

class WifiRuntime;

// A connection being served, in the runtime's list (guarded by its slot lock).
struct Lecteur {
  plateforme::TcpStream* flux;
  std::chrono::steady_clock::time_point debut;
  std::size_t octets = 0;
  bool teteComplete = false;
  bool enLecture = true;
  bool coupe = false;
};

// One served connection as the runtime sees it, for as long as it lives: while it is read it
// may be cut when it does not move and others wait for a slot; at exit it is cut whatever it does.
class SuiviConnexion {
 public:
  SuiviConnexion(WifiRuntime& runtime, plateforme::TcpStream& flux);
  ~SuiviConnexion();
  SuiviConnexion(const SuiviConnexion&) = delete;
  SuiviConnexion& operator=(const SuiviConnexion&) = delete;

  // False when the runtime is ending or the connection was cut: nothing more is done with it.
  bool enService() const;
  // Bytes received so far, and whether the head is complete.
  void progres(std::size_t octets, bool teteComplete);
  // Reading is over: no longer cut for being slow.
  void lectureFinie();
  // Reserves room for a body of `octets` among all connections; false when there is none.
  bool reserverCorps(std::size_t octets);

 private:
  WifiRuntime& runtime_;
  std::list<Lecteur>::iterator place_;
  std::size_t reserve_ = 0;
};

class WifiRuntime {
 public:
  explicit WifiRuntime(OptionsRuntime options = {});
  ~WifiRuntime();
  WifiRuntime(const WifiRuntime&) = delete;
  WifiRuntime& operator=(const WifiRuntime&) = delete;

  const OptionsRuntime& options() const { return options_; }
  std::int64_t maintenant() const { return options_.horloge->nowMs(); }

  std::atomic<bool> actif{false};
  std::mutex verrou;
  EtatPartage etat;  // guarded by `verrou`

  // The context of one piece of work on the state; call with `verrou` held.
  ContexteEtat contexte() { return {etat, maintenant(), options_.dossierDonneesLocales, &ecrivain_}; }
  // After `verrou` is released: waits until what that work wrote is on disk; false when a write failed.
  bool terminer(const ContexteEtat& ctx) {
    if (ctx.generation != 0) return ecrivain_.attendre(ctx.generation);
    return !ctx.echecEcriture;
  }

  // `verrou`, taken once every write programmed so far is on disk and none is in progress: the
  // files then hold what memory held at their last write, so reading them back loses nothing
  // acknowledged meanwhile (a sign-in, a sign-out, a change).
  std::unique_lock<std::mutex> verrouFichiersEcrits();

  // Serialises whole starts so two concurrent starts never bind two listeners.
  std::mutex& verrouDemarrage() { return demarrage_; }
  // Waits for a listener that was told to stop; then none is running.
  void attendreFinEcoute();
  // What serves one accepted connection (read one request, answer it), on a thread of its own.
  using Service = std::function<void(plateforme::TcpStream)>;
  // Starts the listener thread over a bound, non-blocking listener. `actif` must already be set.
  void lancerEcoute(plateforme::TcpListener ecoute, Service service);
  // Connections being served or waiting for a slot (for tests).
  std::size_t connexionsOuvertes();

  // Called without `verrou`, once the work that left `revision` is done: wakes the reads waiting
  // for the revision to move past an older one.
  void publierRevision(std::uint64_t revision);
  // Called without `verrou`: returns once a revision past `revision` is published, `secondes` have
  // passed on the runtime's clock, the server stops, or a connection waits for the slot this read
  // holds (a waiting read counts as a served connection).
  void attendreRevision(std::uint64_t revision, std::int64_t secondes);
  // The server stops: every waiting read is answered now.
  void reveillerAttentes();
  // Reads waiting for a revision (for tests).
  std::size_t attentesEnCours();

  // Called, outside `verrou`, once per collaborator's change the server accepted, with the
  // revision it left (so the owner's page can drain it at once).
  using ObservateurChangement = std::function<void(std::uint64_t revision)>;
  void observerChangementsAcceptes(ObservateurChangement observateur);
  void changementAccepte(std::uint64_t revision);

 private:
  friend class SuiviConnexion;
  // With every slot taken and connections waiting: cuts as many connections that do not move
  // (oldest first) as wait for a slot, so requests that move always get through.
  void faireDeLaPlace();
  bool couperLecteurImmobile();
  void boucleEcoute(plateforme::TcpListener ecoute);
  void confier(plateforme::TcpStream flux);
  void travailleur(plateforme::TcpStream flux);
  // Next connection for a thread that finished one: waits a little for one, or frees the slot.
  bool suivante(plateforme::TcpStream& flux);
  // At a clean end: the exact revision on disk, so that the next start goes on from it.
  void ecrireRevisionFinale() noexcept;

  OptionsRuntime options_;
  EcrivainFichiers ecrivain_{verrou};
  std::mutex demarrage_;
  std::thread ecouteur_;
  std::mutex observation_;
  ObservateurChangement observateur_;

  // Connection slots and waiting reads; never held together with `verrou`.
  std::mutex creneaux_;
  std::condition_variable creneauLibere_;
  std::condition_variable travailArrive_;
  std::size_t enService_ = 0;  // threads alive, serving or parked
  std::size_t parques_ = 0;    // threads waiting for a next connection
  bool fin_ = false;
  std::deque<plateforme::TcpStream> enAttente_;
  // Set before the listener starts, read by the threads it starts.
  Service service_;
  std::list<Lecteur> lecteurs_;
  std::size_t octetsCorps_ = 0;
  std::condition_variable revisionBouge_;
  std::uint64_t revisionPubliee_ = 0;
  std::size_t attentes_ = 0;
  // Waiting reads asked to give their slot up to connections waiting for one.
  std::size_t departsDemandes_ = 0;
};

}  // namespace talvor::partage
