// Writes the state files with group commit. Under the state lock a change only marks a file as
// due; the disk work then runs outside that lock, one batch at a time: the batch takes the
// state lock once to serialise the latest content of every due file, releases it, and writes
// (temporary file, flush, rename). A caller waits for its batch before it answers, so nothing
// is reported done before it is on disk, while concurrent changes share one serialisation and
// one flush instead of paying for a whole file each.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace talvor::partage {

class EcrivainFichiers {
 public:
  using Producteur = std::function<std::string()>;

  explicit EcrivainFichiers(std::mutex& verrouEtat) : verrouEtat_(verrouEtat) {}

  // Called under the state lock. `producteur` is run later, under that lock again, to give the
  // file's content; the latest one registered for a path wins. Returns the generation to wait for.
  std::uint64_t programmer(std::filesystem::path chemin, Producteur producteur);
  // Called without the state lock: returns once every file due up to `generation` is written.
  void attendre(std::uint64_t generation);

 private:
  std::mutex& verrouEtat_;
  std::mutex verrou_;
  std::condition_variable ecrit_;
  std::map<std::filesystem::path, Producteur> enAttente_;
  std::uint64_t programmee_ = 0;
  std::uint64_t ecrite_ = 0;
  bool ecritureEnCours_ = false;
};

}  // namespace talvor::partage
