#include "platform/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using talvor::essai::TempFolder;
using talvor::plateforme::appendLines;
using talvor::plateforme::createTemporaryBeside;
using talvor::plateforme::FileAccess;
using talvor::plateforme::readWholeFile;
using talvor::plateforme::removeLeftoverTemporaries;
using talvor::plateforme::replaceWithTemporary;
using talvor::plateforme::writeFileAtomically;

mode_t modeOf(const fs::path& p) {
  struct stat s {};
  return ::stat(p.c_str(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, ModesFollowTheAccessPolicy) {
  TempFolder dir;
  struct Case {
    const char* name;
    FileAccess access;
    mode_t previous;  // 0: no file before
    mode_t expected;
  } cases[] = {
      {"new private", FileAccess::OwnerOnly, 0, 0600},
      {"private over a readable file", FileAccess::OwnerOnly, 0644, 0600},
      {"new document", FileAccess::KeepReplacedOrRead, 0, 0644},
      {"document keeps its mode", FileAccess::KeepReplacedOrRead, 0640, 0640},
      {"document keeps a private mode", FileAccess::KeepReplacedOrRead, 0600, 0600},
      {"new program", FileAccess::OwnerExecutable, 0, 0700},
      {"program over a readable file", FileAccess::OwnerExecutable, 0644, 0700},
  };
  const mode_t oldMask = ::umask(077);  // the policy, not the process mask, decides
  for (const auto& c : cases) {
    const fs::path file = dir.path() / c.name;
    if (c.previous != 0) {
      std::ofstream(file) << "ancien";
      ::chmod(file.c_str(), c.previous);
    }
    EXPECT_EQ(writeFileAtomically(file, "nouveau", c.access), "") << c.name;
    EXPECT_EQ(readWholeFile(file), "nouveau") << c.name;
    EXPECT_EQ(modeOf(file), c.expected) << c.name;
  }
  ::umask(oldMask);
  // Replaced in place: no temporary file stays beside them.
  EXPECT_EQ(entries(dir.path()).size(), std::size(cases));
}

TEST(AtomicFile, CreatesFoldersAndReportsTheSystemErrorKeepingTheOldFile) {
  TempFolder dir;
  const fs::path nested = dir.path() / "a" / "b" / "etat.json";
  EXPECT_EQ(writeFileAtomically(nested, "{}", FileAccess::OwnerOnly), "");
  EXPECT_EQ(readWholeFile(nested), "{}");

  // A folder under the file's name cannot be replaced by a file.
  fs::create_directories(dir.path() / "dossier.pdf" / "dedans");
  EXPECT_EQ(writeFileAtomically(dir.path() / "dossier.pdf", "x", FileAccess::KeepReplacedOrRead),
            std::strerror(EISDIR));
  // A file where a folder should be.
  std::ofstream(dir.path() / "fichier") << "garde";
  EXPECT_FALSE(writeFileAtomically(dir.path() / "fichier" / "x.json", "x", FileAccess::OwnerOnly).empty());
  EXPECT_EQ(readWholeFile(dir.path() / "fichier"), "garde");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"a", "dossier.pdf", "fichier"}));
}

// For a file another program writes (a download): a private temporary beside the target, renamed
// over it with the access asked for; its name is one removeLeftoverTemporaries clears.
TEST(AtomicFile, TemporaryWrittenByAnotherProgramReplacesTheFile) {
  TempFolder dir;
  const fs::path target = dir.path() / "updates" / "programme.AppImage";
  auto created = createTemporaryBeside(target);
  ASSERT_TRUE(std::holds_alternative<fs::path>(created));
  const fs::path temp = std::get<fs::path>(created);
  EXPECT_EQ(temp.parent_path(), target.parent_path());
  EXPECT_TRUE(temp.filename().string().starts_with(".programme.AppImage."));
  EXPECT_EQ(modeOf(temp), 0600);
  EXPECT_EQ(fs::file_size(temp), 0u);

  std::ofstream(temp, std::ios::binary) << "nouveau";
  std::ofstream(target) << "ancien";
  EXPECT_EQ(replaceWithTemporary(temp, target, FileAccess::OwnerExecutable), "");
  EXPECT_EQ(readWholeFile(target), "nouveau");
  EXPECT_EQ(modeOf(target), 0700);
  EXPECT_EQ(entries(target.parent_path()), std::vector<std::string>{"programme.AppImage"});

  // A leftover of a killed download is cleared; other files stay.
  const fs::path leftover = std::get<fs::path>(createTemporaryBeside(target));
  std::ofstream(dir.path() / "updates" / ".programme.AppImage.trop-long") << "garde";
  removeLeftoverTemporaries(target);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(entries(target.parent_path()),
            (std::vector<std::string>{".programme.AppImage.trop-long", "programme.AppImage"}));
}

TEST(AtomicFile, FailedReplacementRemovesTheTemporaryAndKeepsTheTarget) {
  TempFolder dir;
  // A folder under the target's name cannot be replaced by a file.
  const fs::path target = dir.path() / "programme.AppImage";
  fs::create_directories(target / "dedans");
  const fs::path temp = std::get<fs::path>(createTemporaryBeside(target));
  EXPECT_EQ(replaceWithTemporary(temp, target, FileAccess::OwnerExecutable), std::strerror(EISDIR));
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(fs::is_directory(target / "dedans"));

  EXPECT_EQ(replaceWithTemporary(dir.path() / ".absent.XXXXXX", dir.path() / "absent", FileAccess::OwnerOnly),
            std::strerror(ENOENT));
  // A file where a folder should be.
  std::ofstream(dir.path() / "fichier") << "garde";
  auto refused = createTemporaryBeside(dir.path() / "fichier" / "programme.AppImage");
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_FALSE(std::get<std::string>(refused).empty());
  EXPECT_EQ(readWholeFile(dir.path() / "fichier"), "garde");
}

TEST(AtomicFile, AppendedLinesStartOnTheirOwnLineAfterACutOne) {
  TempFolder dir;
  const fs::path log = dir.path() / "journal" / "file.jsonl";
  const mode_t oldMask = ::umask(0);
  EXPECT_EQ(appendLines(log, "un\n"), "");  // created, with its folder, private
  ::umask(oldMask);
  EXPECT_EQ(modeOf(log), 0600);
  EXPECT_EQ(appendLines(log, "deux\ntrois\n"), "");
  EXPECT_EQ(readWholeFile(log), "un\ndeux\ntrois\n");

  // A crash cut the last line short: the next lines do not glue onto it.
  std::ofstream(log, std::ios::app) << "{\"coup";
  EXPECT_EQ(appendLines(log, "quatre\n"), "");
  EXPECT_EQ(readWholeFile(log), "un\ndeux\ntrois\n{\"coup\nquatre\n");

  fs::create_directories(dir.path() / "pas-un-fichier");
  EXPECT_EQ(appendLines(dir.path() / "pas-un-fichier", "x\n"), std::strerror(EISDIR));
}

}  // namespace
