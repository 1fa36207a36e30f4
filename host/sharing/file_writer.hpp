// Writes the state files with group commit: the content is taken under the state lock, in
// order, and the disk work (temporary file, flush, rename) runs outside it, one batch at a time,
// each batch carrying the latest content of every file. A caller waits for its batch before it
// answers, so nothing is reported done before it is on disk, while concurrent changes share
// one flush instead of queueing behind the lock for one each.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace talvor::partage {

class EcrivainFichiers {
 public:
  // Called under the state lock. Returns the generation to wait for.
  std::uint64_t programmer(std::filesystem::path chemin, std::string contenu);
  // Called without the state lock: returns once every content up to `generation` is written.
  void attendre(std::uint64_t generation);

 private:
  std::mutex verrou_;
  std::condition_variable ecrit_;
  std::map<std::filesystem::path, std::string> enAttente_;
  std::uint64_t programmee_ = 0;
  std::uint64_t ecrite_ = 0;
  bool ecritureEnCours_ = false;
};

}  // namespace talvor::partage
