#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "atomic_file.hpp"
#include "unique_fd_linux.hpp"

namespace talvor::plateforme {

namespace {

std::string systemError(int err) { return std::strerror(err); }

// errno of the failed call, or 0.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

std::string createFolders(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return ec ? ec.message() : std::string();
}

// Makes a new or renamed entry of the folder durable. Best effort: the file itself is already
// safe, and some file systems refuse to flush a folder.
void syncFolder(const std::filesystem::path& path) {
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) (void)::fsync(fd.get());
}

// Creates the temporary beside `path`, ".<name>.XXXXXX" with mode 0600, and sets `temp` to its
// path. The open descriptor, or -1 with `err` set.
int openTemporary(const std::filesystem::path& path, std::string& temp, std::string& err) {
  if (err = createFolders(path); !err.empty()) return -1;
  std::string name = ".";
  name.append(path.filename().string()).append(".XXXXXX");
  temp = (path.parent_path() / name).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) err = systemError(errno);
  return fd;
}

mode_t modeFor(const std::filesystem::path& path, FileAccess access) {
  switch (access) {
    case FileAccess::OwnerOnly:
      return 0600;
    case FileAccess::OwnerExecutable:
      return 0700;
    case FileAccess::KeepReplacedOrRead:
      break;
  }
  struct stat previous {};
  return ::stat(path.c_str(), &previous) == 0 ? (previous.st_mode & 07777) : 0644;
}

// Mode, flush, close, rename, flush the folder; errno of the failed step, or 0.
int commit(UniqueFd& fd, const std::string& temp, const std::filesystem::path& path, FileAccess access) {
  if (::fchmod(fd.get(), modeFor(path, access)) != 0) return errno;
  if (::fsync(fd.get()) != 0) return errno;
  if (fd.close() != 0) return errno;
  if (::rename(temp.c_str(), path.c_str()) != 0) return errno;
  syncFolder(path);
  return 0;
}

}  // namespace

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
  std::string temp, failure;
  UniqueFd fd(openTemporary(path, temp, failure));
  if (fd.get() < 0) return failure;
  int err = writeAll(fd.get(), bytes);
  if (err == 0) err = commit(fd, temp, path, access);
  if (err == 0) return {};
  ::unlink(temp.c_str());
  return systemError(err);
}

std::variant<std::filesystem::path, std::string> createTemporaryBeside(const std::filesystem::path& path) {
  std::string temp, failure;
  UniqueFd fd(openTemporary(path, temp, failure));
  if (fd.get() < 0) return failure;
  if (fd.close() != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return systemError(err);
  }
  return std::filesystem::path(temp);
}

std::string replaceWithTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path,
                                 FileAccess access) {
  // Read-only is enough for fchmod and fsync on Linux, and no descriptor open for writing may exist
  // when the file is started as a program (execve refuses it with ETXTBSY).
  UniqueFd fd(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  int err = fd.get() < 0 ? errno : commit(fd, temporary.string(), path, access);
  if (err == 0) return {};
  ::unlink(temporary.c_str());
  return systemError(err);
}

void removeLeftoverTemporaries(const std::filesystem::path& path) {
  // The names mkostemp gives: "." + file name + "." + six letters or digits.
  std::string prefix = ".";
  prefix.append(path.filename().string()).append(".");
  std::error_code ec;
  std::filesystem::directory_iterator entries(path.has_parent_path() ? path.parent_path() : ".", ec);
  if (ec) return;
  for (const auto& entry : entries) {
    std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    bool suffix = true;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
      suffix = suffix && ((name[i] >= 'a' && name[i] <= 'z') || (name[i] >= 'A' && name[i] <= 'Z') ||
                          (name[i] >= '0' && name[i] <= '9'));
    std::error_code ignored;
    if (suffix && entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

std::string appendLines(const std::filesystem::path& path, std::string_view lines) {
  bool created = false;
  int raw = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (raw < 0 && errno == ENOENT) {
    if (std::string err = createFolders(path); !err.empty()) return err;
    raw = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    created = true;
  }
  if (raw < 0) return systemError(errno);
  UniqueFd fd(raw);

  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return systemError(errno);
  char last = '\n';
  if (info.st_size > 0 && ::pread(fd.get(), &last, 1, info.st_size - 1) != 1) return systemError(errno ? errno : EIO);
  // One write either way, so a crash cuts at most the last line.
  std::string afterCut;
  if (last != '\n') afterCut.append(1, '\n').append(lines);
  int err = writeAll(fd.get(), last == '\n' ? lines : std::string_view(afterCut));
  if (err != 0) return systemError(err);
  if (::fdatasync(fd.get()) != 0) return systemError(errno);
  if (fd.close() != 0) return systemError(errno);
  if (created) syncFolder(path);
  return {};
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  std::string out;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

}  // namespace talvor::plateforme
