// Owns one file descriptor and closes it when it goes out of scope (Linux implementation files only).
#pragma once

#include <unistd.h>

namespace talvor::plateforme {

class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return fd_; }
  // Gives the descriptor up to the caller.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closing reports late write errors (full disk on some file systems): check it.
  int close() { return ::close(release()); }

 private:
  int fd_;
};

}  // namespace talvor::plateforme
