// Collects the exit status of programs started without waiting, so none stays a zombie.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace talvor::plateforme {

class ChildReaper {
 public:
  ChildReaper();
  ~ChildReaper();
  ChildReaper(const ChildReaper&) = delete;
  ChildReaper& operator=(const ChildReaper&) = delete;

  void watch(pid_t child);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<pid_t> children_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace talvor::plateforme
