#include "file_writer.hpp"

#include <utility>
#include <vector>

#include "platform/atomic_file.hpp"

namespace talvor::partage {

std::uint64_t EcrivainFichiers::programmer(std::filesystem::path chemin, Producteur producteur) {
  std::lock_guard verrou(verrou_);
  enAttente_.insert_or_assign(std::move(chemin), std::move(producteur));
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
    try {
      std::vector<std::pair<std::filesystem::path, std::string>> contenus;
      {
        // Content at least as recent as everything programmed up to `jusqua`.
        std::lock_guard etat(verrouEtat_);
        for (auto& [chemin, producteur] : lot) contenus.emplace_back(chemin, producteur());
      }
      // Errors are ignored: the state in memory stays authoritative.
      for (const auto& [chemin, contenu] : contenus) plateforme::writeFileAtomically(chemin, contenu);
    } catch (const std::exception&) {
      // Out of memory while writing: the next change writes the latest content again.
    }
    verrou.lock();
    ecrite_ = jusqua;
    ecritureEnCours_ = false;
    ecrit_.notify_all();
  }
}

}  // namespace talvor::partage
