// Starting programs: what the host needs from the operating system's process side, behind one
// small interface (tests record what would be started). Features reach the system only through
// the platform layer: never through a shell.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talvor::plateforme {

class Platform {
 public:
  virtual ~Platform() = default;

  // Hands a file path or an address to the system's default handler; does not wait.
  // Returns the system error text when the handler cannot be started.
  virtual std::optional<std::string> openWithDefaultHandler(const std::string& target) = 0;
  // Starts a program with an argument vector (never a shell); does not wait.
  virtual std::optional<std::string> startProgram(const std::string& program,
                                                  const std::vector<std::string>& arguments) = 0;
  // Starts a program file itself (an absolute path, no arguments, never a shell) in a session of
  // its own, so it outlives this process and its terminal; does not wait.
  virtual std::optional<std::string> startDetached(const std::filesystem::path& program) = 0;
  // Hands a verified update installer (an absolute path, in the format of system.hpp) to the
  // system's installer for it, in a session of its own so it outlives this process; does not wait.
  // On Linux: the desktop's handler for Debian packages (its software installer), through xdg-open.
  virtual std::optional<std::string> openInstaller(const std::filesystem::path& installer) = 0;
};

std::unique_ptr<Platform> createPlatform();

}  // namespace talvor::plateforme
