// Writes the state files with group commit. Under the state lock a change only marks a file as
// due; the disk work then runs outside that lock, one batch at a time: the batch takes the
// state lock once to get what each due file needs (a whole new content, or lines to append),
// releases it, and writes. A caller waits for its batch before it answers, so nothing is
// reported done before it is on disk, while concurrent changes share one batch and one flush
// instead of paying for a write each.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace talvor::partage {

struct Ecriture {
  enum class Maniere { Remplacer, Ajouter };
  Maniere maniere = Maniere::Remplacer;
  std::string octets;
};

class EcrivainFichiers {
 public:
  // Run under the state lock. `repriseApresEchec` is true when the last write of this file
  // failed: what it held may be missing from disk, so the whole content is due. Nothing to write:
  // nullopt.
  using Producteur = std::function<std::optional<Ecriture>(bool repriseApresEchec)>;

  explicit EcrivainFichiers(std::mutex& verrouEtat) : verrouEtat_(verrouEtat) {}

  // Called under the state lock. `producteur` is run later, under that lock again; the latest one
  // registered for a path wins. Within a batch, files are written by increasing `rang`, each
  // on disk before the next is written; when one fails, the files of higher rank in that batch
  // are not written (they are written whole with the next batch). Returns the generation to wait for.
  std::uint64_t programmer(int rang, std::filesystem::path chemin, Producteur producteur);
  // Called without the state lock: returns once the batch holding `generation` is done; true when
  // every file of it was written.
  bool attendre(std::uint64_t generation);

  // Call under the state lock (nothing more can be programmed then): the last generation
  // programmed, and whether every batch up to it is done (so none is in progress either).
  std::uint64_t programmee();
  bool toutEcrit();

  // True when the last write of some file failed: its content on disk may be behind memory.
  bool enRetard() const { return enRetard_.load(); }

  // Writes one file at once (callers without a writer). Errors are ignored: memory stays
  // authoritative. True when written.
  static bool ecrire(const std::filesystem::path& chemin, const Ecriture& ecriture);

 private:
  std::mutex& verrouEtat_;
  std::mutex verrou_;
  std::condition_variable ecrit_;
  std::map<std::pair<int, std::filesystem::path>, Producteur> enAttente_;
  std::uint64_t programmee_ = 0;
  std::uint64_t ecrite_ = 0;
  // Outcome of the last batches, by the last generation each covered.
  std::map<std::uint64_t, bool> issues_;
  bool ecritureEnCours_ = false;
  // Files whose last write failed; touched only by the batch in progress.
  std::set<std::filesystem::path> enEchec_;
  std::atomic<bool> enRetard_{false};
};

}  // namespace talvor::partage
