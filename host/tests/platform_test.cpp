#include "platform/platform.hpp"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/folders.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using talvor::essai::ScopedEnv;
using talvor::essai::TempFolder;

TEST(Folders, DocumentsFolderFollowsProfileThenDesktopThenHome) {
  TempFolder home;
  const std::string h = home.path().string();
  ScopedEnv homeEnv("HOME", h.c_str());
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  using talvor::plateforme::documentsFolder;

  {
    ScopedEnv profile("USERPROFILE", (h + "/profil").c_str());
    ScopedEnv xdg("XDG_DOCUMENTS_DIR", (h + "/ignored").c_str());
    EXPECT_EQ(documentsFolder(), home.path() / "profil" / "Documents");
  }
  ScopedEnv profile("USERPROFILE", nullptr);
  {
    ScopedEnv xdg("XDG_DOCUMENTS_DIR", (h + "/Docs-env").c_str());
    EXPECT_EQ(documentsFolder(), home.path() / "Docs-env");
  }
  ScopedEnv xdg("XDG_DOCUMENTS_DIR", nullptr);
  EXPECT_EQ(documentsFolder(), home.path() / "Documents");

  fs::create_directories(home.path() / ".config");
  std::ofstream(home.path() / ".config" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"$HOME/Mes "
         "documents\"\n";
  EXPECT_EQ(documentsFolder(), home.path() / "Mes documents");
  std::ofstream(home.path() / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
  EXPECT_EQ(documentsFolder(), fs::path("/srv/docs"));
  std::ofstream(home.path() / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"relatif\"\n";
  EXPECT_EQ(documentsFolder(), home.path() / "Documents");
  {
    ScopedEnv profileEmpty("USERPROFILE", "");  // empty means unset
    EXPECT_EQ(documentsFolder(), home.path() / "Documents");
  }
}

TEST(Folders, LocalAppDataFolder) {
  TempFolder home;
  ScopedEnv homeEnv("HOME", home.path().c_str());
  using talvor::plateforme::localAppDataFolder;
  {
    ScopedEnv local("LOCALAPPDATA", "/x/local");
    ScopedEnv data("XDG_DATA_HOME", "/x/data");
    EXPECT_EQ(localAppDataFolder(), fs::path("/x/local"));
  }
  ScopedEnv local("LOCALAPPDATA", nullptr);
  {
    ScopedEnv data("XDG_DATA_HOME", "/x/data");
    EXPECT_EQ(localAppDataFolder(), fs::path("/x/data"));
  }
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(localAppDataFolder(), home.path() / ".local" / "share");
  {
    // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
    ScopedEnv relative("XDG_DATA_HOME", "relatif/data");
    EXPECT_EQ(localAppDataFolder(), home.path() / ".local" / "share");
  }
  // Data kept relative to wherever the program was started would seem lost at the next start.
  ScopedEnv relativeLocal("LOCALAPPDATA", "relatif");
  EXPECT_EQ(localAppDataFolder(), std::nullopt);
}

// Processes whose parent is this one, running or zombie: a started program is gone from this list
// only once it has ended and been reaped.
int childProcesses() {
  int count = 0;
  DIR* proc = opendir("/proc");
  while (dirent* e = readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 2, "%c %d", &state, &ppid) == 2 && ppid == getpid()) ++count;
  }
  closedir(proc);
  return count;
}

TEST(Platform, StartsProgramsWithoutShellOrWaitAndReapsThem) {
  TempFolder dir;
  auto platform = talvor::plateforme::createPlatform();
  const fs::path marker = dir.path() / "a;touch b";
  // An argument with shell syntax reaches the program as one plain argument.
  EXPECT_EQ(platform->startProgram("touch", {marker.string()}), std::nullopt);
  auto missing = platform->startProgram("talvor-programme-inexistant", {});
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->empty());

  // Waiting for "no zombie" alone would pass while `touch` still runs after writing its file, and
  // then see it as a zombie before the reaper's next poll: wait until it has ended and been reaped.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((!fs::exists(marker) || childProcesses() > 0) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(dir.path() / "b"));
  EXPECT_FALSE(fs::exists("b"));
  EXPECT_EQ(childProcesses(), 0);
}

}  // namespace
