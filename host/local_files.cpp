/*
 * Saves a document the page produced under the user's Documents folder. It writes through a
 * temporary file that is flushed and then renamed over the target, so the old file is either
 * replaced whole or kept. A small owner of the file descriptor closes it on every early return
 * unless it was already closed.
 */
#include "local_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base64.hpp"
#include "file_names.hpp"
#include "platform/platform.hpp"

namespace talvor {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closing reports late write errors (full disk on some file systems): check it.
  int close() {
    int r = ::close(fd_);
    // Marking it closed keeps the destructor from closing the same number again.
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

std::string systemError(int err) { return std::strerror(err); }

}  // namespace

std::string ecrireFichierEntier(const std::filesystem::path& path, std::string_view bytes) {
  std::string nomTemporaire = ".";
  nomTemporaire += path.filename().string();
  nomTemporaire += ".XXXXXX";
  // The temporary sits in the target's folder so the final rename stays within one file system;
  // mkostemp replaces the six X, e.g. "rapport.pdf" gets ".rapport.pdf.a1B2c3".
  std::string tmpl = (path.parent_path() / nomTemporaire).string();
  FileDescriptor fd(::mkostemp(tmpl.data(), O_CLOEXEC));
  if (fd.get() < 0) return systemError(errno);
  const std::string temp = tmpl;

  auto fail = [&](int err) {
    ::unlink(temp.c_str());
    return systemError(err);
  };
  // Keep the mode of the file being replaced; a new document is readable by its owner's group too.
  struct stat previous {};
  // Masking with 07777 keeps only permission bits, dropping the file-type bits of st_mode.
  mode_t mode = ::stat(path.c_str(), &previous) == 0 ? (previous.st_mode & 07777) : 0644;
  if (::fchmod(fd.get(), mode) != 0) return fail(errno);

  while (!bytes.empty()) {
    // write may take only part of the bytes; the rest is retried, and an interrupted call is
    // repeated.
    ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // The data reaches the disk before the rename, so the target name never points at unwritten
  // content.
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (fd.close() != 0) return fail(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  return {};
}

ResultatEnregistrement enregistrerFichierLocal(Platform& platform, const DemandeEnregistrement& demande) {
  const std::string dossier = nettoyerNomFichier(demande.dossierApp, "TALVOR");
  const std::string nom = nettoyerNomFichier(demande.nomFichier, "document-talvor.pdf");

  auto contenu = decoderBase64(demande.contenuBase64);
  if (!contenu) return std::string("Caractère base64 invalide");

  const std::filesystem::path cible = platform.documentsFolder() / dossier;
  std::error_code ec;
  std::filesystem::create_directories(cible, ec);
  if (ec) return "Création dossier impossible : " + ec.message();

  const std::filesystem::path chemin = cible / nom;
  if (std::string erreur = ecrireFichierEntier(chemin, *contenu); !erreur.empty())
    return "Écriture fichier impossible : " + erreur;

  // Opening is a courtesy: the file is saved whatever happens here.
  if (demande.ouvrirApres) (void)platform.openWithDefaultHandler(chemin.string());
  return chemin;
}

}  // namespace talvor
