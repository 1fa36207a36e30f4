// What the host needs from the operating system, behind one small interface. Features reach
// the system only through it: never through a shell.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talvor {

class Platform {
 public:
  virtual ~Platform() = default;

  // The user's Documents folder: USERPROFILE/Documents when USERPROFILE is set, else the
  // desktop's Documents folder, else HOME/Documents.
  virtual std::filesystem::path documentsFolder() const = 0;
  // Where per-user application data lives: LOCALAPPDATA when set, else the XDG data folder.
  virtual std::filesystem::path localAppDataFolder() const = 0;

  // Hands a file path or an address to the system's default handler; does not wait.
  // Returns the system error text when the handler cannot be started.
  virtual std::optional<std::string> openWithDefaultHandler(const std::string& target) = 0;
  // Starts a program with an argument vector (never a shell); does not wait.
  virtual std::optional<std::string> startProgram(const std::string& program,
                                                  const std::vector<std::string>& arguments) = 0;
};

std::unique_ptr<Platform> createPlatform();

}  // namespace talvor
