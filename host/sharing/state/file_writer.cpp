#include "sharing/state/file_writer.hpp"

#include <utility>
#include <vector>

#include "platform/atomic_file.hpp"

namespace talvor::partage {

bool EcrivainFichiers::ecrire(const std::filesystem::path& chemin, const Ecriture& ecriture) {
  std::string erreur =
      ecriture.maniere == Ecriture::Maniere::Ajouter
          ? plateforme::appendLines(chemin, ecriture.octets)
          : plateforme::writeFileAtomically(chemin, ecriture.octets, plateforme::FileAccess::OwnerOnly);
  return erreur.empty();
}

std::uint64_t EcrivainFichiers::programmer(int rang, std::filesystem::path chemin, Producteur producteur) {
  std::lock_guard verrou(verrou_);
  enAttente_.insert_or_assign({rang, std::move(chemin)}, std::move(producteur));
  return ++programmee_;
}

std::uint64_t EcrivainFichiers::programmee() {
  std::lock_guard verrou(verrou_);
  return programmee_;
}

bool EcrivainFichiers::toutEcrit() {
  std::lock_guard verrou(verrou_);
  // A batch in progress has not yet counted its generations as written.
  return ecrite_ == programmee_;
}

bool EcrivainFichiers::attendre(std::uint64_t generation) {
  constexpr std::size_t kIssuesGardees = 256;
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
    bool reussi = true;
    try {
      std::vector<std::pair<std::filesystem::path, Ecriture>> ecritures;
      {
        // Content at least as recent as everything programmed up to `jusqua`.
        std::lock_guard etat(verrouEtat_);
        for (auto& [cle, producteur] : lot)
          if (auto e = producteur(enEchec_.contains(cle.second))) ecritures.emplace_back(cle.second, std::move(*e));
      }
      for (const auto& [chemin, ecriture] : ecritures) {
        // A file of lower rank missing from disk: what follows would count on it.
        if (reussi && ecrire(chemin, ecriture)) {
          enEchec_.erase(chemin);
        } else {
          enEchec_.insert(chemin);
          reussi = false;
        }
      }
    } catch (const std::exception&) {
      // Out of memory while writing: every file of the batch is written whole next time.
      for (const auto& [cle, producteur] : lot) enEchec_.insert(cle.second);
      reussi = false;
    }
    enRetard_ = !enEchec_.empty();
    verrou.lock();
    issues_[jusqua] = reussi;
    while (issues_.size() > kIssuesGardees) issues_.erase(issues_.begin());
    ecrite_ = jusqua;
    ecritureEnCours_ = false;
    ecrit_.notify_all();
  }
  auto issue = issues_.lower_bound(generation);
  return issue == issues_.end() || issue->second;
}

}  // namespace talvor::partage
