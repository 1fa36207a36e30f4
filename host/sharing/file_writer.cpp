#include "file_writer.hpp"

#include "platform/atomic_file.hpp"

namespace talvor::partage {

std::uint64_t EcrivainFichiers::programmer(std::filesystem::path chemin, std::string contenu) {
  std::lock_guard verrou(verrou_);
  enAttente_.insert_or_assign(std::move(chemin), std::move(contenu));
  return ++programmee_;
}

void EcrivainFichiers::attendre(std::uint64_t generation) {
  std::unique_lock verrou(verrou_);
  while (ecrite_ < generation) {
    if (ecritureEnCours_) {
      ecrit_.wait(verrou);
      continue;
    }
    ecritureEnCours_ = true;
    auto lot = std::move(enAttente_);
    enAttente_.clear();
    std::uint64_t jusqua = programmee_;
    verrou.unlock();
    // Errors are ignored: the state in memory stays authoritative.
    try {
      for (const auto& [chemin, contenu] : lot) plateforme::writeFileAtomically(chemin, contenu);
    } catch (const std::exception&) {
      // Out of memory while writing: the next batch writes the latest content again.
    }
    verrou.lock();
    ecrite_ = jusqua;
    ecritureEnCours_ = false;
    ecrit_.notify_all();
  }
}

}  // namespace talvor::partage
