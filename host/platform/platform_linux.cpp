// Linux implementation: programs started with posix_spawn; files, addresses and update packages
// handed to xdg-open (the desktop's own choice of handler).
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "child_reaper.hpp"
#include "platform.hpp"
#include "spawn_actions_linux.hpp"

// Implements Platform on Linux by sending every request through one private spawn helper. The
// helper builds a null-terminated argument vector, gives the child /dev/null as standard input,
// closes its descriptors from 3 upward, and can start it in a new session. A program name without
// a slash is searched in PATH; any name with a slash is used as given. Each started child is
// handed to a ChildReaper member, so no call here waits for it.
extern char** environ;

namespace talvor::plateforme {

namespace {

class LinuxPlatform final : public Platform {
 public:
  std::optional<std::string> openWithDefaultHandler(const std::string& target) override {
    return startProgram("xdg-open", {target});
  }

  std::optional<std::string> startProgram(const std::string& program,
                                          const std::vector<std::string>& arguments) override {
    return spawn(program, arguments, false);
  }

  std::optional<std::string> startDetached(const std::filesystem::path& program) override {
    // A relative path is refused with the ENOENT text before anything starts, so a detached
    // program is never looked up in PATH or the working directory.
    if (!program.is_absolute()) return std::string(std::strerror(ENOENT));
    return spawn(program.string(), {}, true);
  }

  std::optional<std::string> openInstaller(const std::filesystem::path& installer) override {
    if (!installer.is_absolute()) return std::string(std::strerror(ENOENT));
    // By absolute path, as curl: the package's dependency (xdg-utils) puts it there.
    return spawn("/usr/bin/xdg-open", {installer.string()}, true);
  }

 private:
  // argv points into the strings of `owned`, so `owned` must stay alive and unchanged until
  // posix_spawn returns. For example, "xdg-open" with {"/tmp/a.pdf"} becomes {"xdg-open",
  // "/tmp/a.pdf", nullptr}.
  std::optional<std::string> spawn(const std::string& program, const std::vector<std::string>& arguments,
                                   bool newSession) {
    std::vector<std::string> owned;
    owned.reserve(arguments.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);

    // No terminal input, and none of our descriptors (sockets, pipes) leak into the child.
    SpawnFileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
    SpawnAttributes attributes;
    if (newSession) posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    const bool searchPath = program.find('/') == std::string::npos;
    int err = searchPath ? posix_spawnp(&pid, program.c_str(), actions.get(), attributes.get(), argv.data(), environ)
                         : posix_spawn(&pid, program.c_str(), actions.get(), attributes.get(), argv.data(), environ);
    if (err != 0) return std::string(std::strerror(err));
    // The reaper only receives children that actually started; a spawn error returns its strerror
    // text before reaching this line.
    reaper_.watch(pid);
    return std::nullopt;
  }

  ChildReaper reaper_;
};

}  // namespace

std::unique_ptr<Platform> createPlatform() { return std::make_unique<LinuxPlatform>(); }

}  // namespace talvor::plateforme
