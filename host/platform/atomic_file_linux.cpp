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

}  // namespace

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
  if (std::string err = createFolders(path); !err.empty()) return err;
  std::string name = ".";
  name.append(path.filename().string()).append(".XXXXXX");
  std::string tmpl = (path.parent_path() / name).string();
  UniqueFd fd(::mkostemp(tmpl.data(), O_CLOEXEC));  // created 0600
  if (fd.get() < 0) return systemError(errno);
  const std::string temp = tmpl;
  auto fail = [&](int err) {
    ::unlink(temp.c_str());
    return systemError(err);
  };

  if (access == FileAccess::KeepReplacedOrRead) {
    struct stat previous {};
    mode_t mode = ::stat(path.c_str(), &previous) == 0 ? (previous.st_mode & 07777) : 0644;
    if (::fchmod(fd.get(), mode) != 0) return fail(errno);
  }
  if (int err = writeAll(fd.get(), bytes); err != 0) return fail(err);
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (fd.close() != 0) return fail(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  syncFolder(path);
  return {};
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
