/*
 * Reaps started programs on one background thread. watch adds a pid and wakes the thread, run
 * polls each listed pid without blocking, and the destructor stops the thread and joins it.
 */
#include "child_reaper.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace talvor::plateforme {

ChildReaper::ChildReaper() : thread_([this] { run(); }) {}

ChildReaper::~ChildReaper() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ChildReaper::watch(pid_t child) {
  {
    std::lock_guard lock(mutex_);
    children_.push_back(child);
  }
  wake_.notify_all();
}

// Polls only our own children (never waitpid(-1), which would steal other waiters' statuses).
void ChildReaper::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    std::erase_if(children_, [](pid_t pid) {
      int status = 0;
      pid_t r = waitpid(pid, &status, WNOHANG);
      // A pid leaves the list once reaped, or when ECHILD says there is nothing left for this
      // process to wait for.
      return r == pid || (r < 0 && errno == ECHILD);
    });
    if (children_.empty())
      wake_.wait(lock, [this] { return stopping_ || !children_.empty(); });
    else
      wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping_; });
  }
}

}  // namespace talvor::plateforme
