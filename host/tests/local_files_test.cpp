/*
 * Tests the file commands that registerFileCommands puts on a command table: the save command,
 * which writes base64 content under the Documents folder and can hand the result to the system,
 * and the external-link command. Each SaveCommand test gets a fresh temporary home with
 * USERPROFILE pointed at it, a RecordingPlatform that only records targets, and a table holding
 * the commands. Every call goes through dispatch with a JSON object, so the key names are checked
 * too.
 */
#include "files/local_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "bridge/command_table.hpp"
#include "files/external_links.hpp"
#include "files/file_commands.hpp"
#include "platform/platform.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using talvor::CommandTable;
using talvor::Json;

// Real folders in a temporary home; only the system handler is recorded instead of started.
class RecordingPlatform : public talvor::plateforme::Platform {
 public:
  // Keeps every target in order and answers with failure, which is empty unless a test sets it.
  // Tests can then check both what was opened and how a command reacts to a system error.
  std::optional<std::string> openWithDefaultHandler(const std::string& target) override {
    opened.push_back(target);
    return failure;
  }
  // Starting a program always reports success and starts nothing.
  std::optional<std::string> startProgram(const std::string&, const std::vector<std::string>&) override {
    return std::nullopt;
  }
  std::optional<std::string> startDetached(const std::filesystem::path&) override { return std::nullopt; }
  std::optional<std::string> openInstaller(const std::filesystem::path&) override { return std::nullopt; }
  std::vector<std::string> opened;
  std::optional<std::string> failure;
};

// Reads the whole file as raw bytes. A missing file gives an empty string, because the stream just
// fails.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Returns every entry below p, at any depth, as a path relative to p. The names are sorted so
// comparisons don't depend on directory order; for example, a file a/b.txt gives the two names "a"
// and "a/b.txt".
std::vector<std::string> listFolder(const fs::path& p) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(p)) names.push_back(fs::relative(e.path(), p).string());
  std::sort(names.begin(), names.end());
  return names;
}

class SaveCommand : public ::testing::Test {
 protected:
  // Registration runs in the body, after every member has been built. The commands act on this
  // platform object, so the tests read platform.opened to see what was handed to the system.
  SaveCommand() { talvor::registerFileCommands(table, platform); }
  // Sends the four keys the save command reads. ouvrir defaults to false, so only the tests that
  // ask for it send anything to the platform.
  talvor::CommandOutcome save(const std::string& dossier, const std::string& nom, const std::string& base64,
                              bool ouvrir = false) {
    return table.dispatch(
        "enregistrer_fichier_local",
        Json{{"dossierApp", dossier}, {"nomFichier", nom}, {"contenuBase64", base64}, {"ouvrirApres", ouvrir}});
  }
  // Declared before profile, which reads home.path() while it is being initialised. Members are
  // destroyed in reverse order, so USERPROFILE is restored before the folder is removed.
  talvor::essai::TempFolder home;
  // Documents are found the way the program finds them: USERPROFILE/Documents.
  talvor::essai::ScopedEnv profile{"USERPROFILE", home.path().c_str()};
  RecordingPlatform platform;
  CommandTable table;
};

// The first save creates the Documents and application folders, and its payload contains a newline
// that decoding must skip to give %PDF-1.4 and a newline. The second save of the same name must
// leave exactly one file, holding the new content.
TEST_F(SaveCommand, WritesUnderDocumentsCreatingFoldersAndReplacing) {
  auto first = save("TALVOR Velisa Pro", "rapport.pdf", "JVBERi0x\nLjQK");
  ASSERT_TRUE(first.ok) << first.error;
  const fs::path expected = home.path() / "Documents" / "TALVOR Velisa Pro" / "rapport.pdf";
  EXPECT_EQ(first.value, expected.string());
  EXPECT_EQ(readFile(expected), "%PDF-1.4\n");

  auto second = save("TALVOR Velisa Pro", "rapport.pdf", "QQ==");
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(readFile(expected), "A");
  // Replaced in place: no temporary file left beside it.
  EXPECT_EQ(listFolder(home.path() / "Documents"),
            (std::vector<std::string>{"TALVOR Velisa Pro", "TALVOR Velisa Pro/rapport.pdf"}));
  // Open-after was false for both saves, so nothing reached the platform.
  EXPECT_TRUE(platform.opened.empty());
}

TEST_F(SaveCommand, NamesAreCleanedSoNothingLandsOutsideTheTargetFolder) {
  struct Case {
    const char* dossier;
    const char* nom;
    const char* relativePath;
  };
  // Each case gives the folder and file names sent, and where the file must land under Documents.
  // A file name with .. parts is replaced whole by document-talvor.pdf, and a dot-only or empty
  // folder becomes TALVOR. A slash becomes an underscore, and so does each non-ASCII character,
  // one underscore per character: Équipe/2026 gives _quipe_2026.
  const Case cases[] = {
      {"TALVOR", "../../evil.sh", "TALVOR/document-talvor.pdf"},
      {"..", "a.txt", "TALVOR/a.txt"},
      {"...", "b.txt", "TALVOR/b.txt"},
      {"../../etc", "passwd", "TALVOR/passwd"},
      {"", "", "TALVOR/document-talvor.pdf"},
      {"Équipe/2026", "Réunion °1.pdf", "_quipe_2026/R_union _1.pdf"},
      {"TALVOR", "/etc/passwd", "TALVOR/_etc_passwd"},
  };
  for (const auto& c : cases) {
    auto out = save(c.dossier, c.nom, "eA==");
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.value, (home.path() / "Documents" / c.relativePath).string()) << c.dossier << " " << c.nom;
  }
  // front() only catches stray names that sort before "Documents", so the file that would have
  // escaped is checked by name on the next line.
  EXPECT_EQ(listFolder(home.path()).front(), "Documents");
  EXPECT_FALSE(fs::exists(home.path() / "evil.sh"));
}

TEST_F(SaveCommand, InvalidBase64FailsBeforeAnythingIsCreated) {
  // '*' is not a base64 character. Decoding fails before any folder is made, so Documents must not
  // exist afterwards.
  auto out = save("TALVOR", "x.pdf", "QUJD*");
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.error, "Caractère base64 invalide");
  EXPECT_FALSE(fs::exists(home.path() / "Documents"));
}

TEST_F(SaveCommand, FolderAndWriteFailuresCarryTheirTextsAndKeepTheOldFile) {
  // A file where the folder should be.
  fs::create_directories(home.path() / "Documents");
  // Occupe is a regular file, so making a folder of that name fails with the folder-creation
  // message.
  std::ofstream(home.path() / "Documents" / "Occupe") << "fichier";
  auto blocked = save("Occupe", "a.txt", "QQ==");
  EXPECT_FALSE(blocked.ok);
  EXPECT_TRUE(blocked.error.starts_with("Création dossier impossible : ")) << blocked.error;

  // garde.txt now holds content that the failed saves below must leave unchanged.
  ASSERT_TRUE(save("TALVOR", "garde.txt", "QQ==").ok);
  if (::geteuid() != 0) {  // root writes through permissions; the rename check below still runs
    // Read and execute without write on the folder stops entries from being created or renamed in
    // it, so the replacing write fails. Full rights come back afterwards so that dossier.pdf can
    // be created below and the folder can be removed.
    fs::permissions(home.path() / "Documents" / "TALVOR", fs::perms::owner_read | fs::perms::owner_exec);
    auto denied = save("TALVOR", "garde.txt", "Qg==");
    EXPECT_TRUE(denied.error.starts_with("Écriture fichier impossible : ")) << denied.error;
    fs::permissions(home.path() / "Documents" / "TALVOR", fs::perms::owner_all);
  }
  // A folder under the file's name cannot be replaced by a file.
  fs::create_directories(home.path() / "Documents" / "TALVOR" / "dossier.pdf");
  // A directory can't be replaced by a file. The listing that follows shows that no temporary file
  // was left beside the two entries.
  auto onFolder = save("TALVOR", "dossier.pdf", "Qg==");
  EXPECT_FALSE(onFolder.ok);
  EXPECT_TRUE(onFolder.error.starts_with("Écriture fichier impossible : ")) << onFolder.error;
  EXPECT_EQ(readFile(home.path() / "Documents" / "TALVOR" / "garde.txt"), "A");
  EXPECT_EQ(listFolder(home.path() / "Documents" / "TALVOR"), (std::vector<std::string>{"dossier.pdf", "garde.txt"}));
}

TEST_F(SaveCommand, OpenAfterHandsThePathToTheSystemAndIgnoresItsFailure) {
  // The system open is made to fail. The save must still succeed, and the path it returns is the
  // one handed to the platform.
  platform.failure = "No such file or directory";
  auto out = save("TALVOR", "ouvrir.pdf", "QQ==", true);
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(platform.opened, std::vector<std::string>{out.value.get<std::string>()});
}

// Only the document types the page saves are opened; a launcher, script or program written through
// the bridge stays a plain file on disk and is never handed to the system.
TEST_F(SaveCommand, OpenAfterOpensOnlyDocumentTypes) {
  // Every file is written, but only some are opened. The cases show that only the final suffix
  // counts, in any letter case: rapport.desktop.pdf opens, while rapport.pdf.desktop and a name
  // with no extension do not.
  const std::pair<const char*, bool> cases[] = {
      {"rapport.pdf", true},         {"RAPPORT.PDF", true},
      {"export-membres.csv", true},  {"vxq-sauvegarde-1.talvor.json", true},
      {"paquet.JSON", true},         {"raccourci.desktop", false},
      {"script.sh", false},          {"programme", false},
      {"installe.exe", false},       {"page.html", false},
      {"page.svg", false},           {"rapport.pdf.desktop", false},
      {"rapport.desktop.pdf", true}, {"lanceur.py", false},
      {"archive.jar", false},        {"image.AppImage", false},
      {"fichier.pdf ", true},
  };
  for (const auto& [nom, ouvert] : cases) {
    // Cleared for each case, so the count below belongs to that save alone.
    platform.opened.clear();
    auto out = save("TALVOR", nom, "QQ==", true);
    ASSERT_TRUE(out.ok) << nom << ": " << out.error;
    EXPECT_TRUE(fs::exists(out.value.get<std::string>())) << nom;
    EXPECT_EQ(platform.opened.size(), ouvert ? 1u : 0u) << nom;
  }
}

// The content key is misspelt, so the command must fail, name both itself and the expected key in
// its error, and create no folder.
TEST_F(SaveCommand, MisspeltKeyFailsAndWritesNothing) {
  auto out = table.dispatch(
      "enregistrer_fichier_local",
      Json{{"dossierApp", "TALVOR"}, {"nomFichier", "a.pdf"}, {"contenuBase46", "QQ=="}, {"ouvrirApres", false}});
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.error.find("enregistrer_fichier_local"), std::string::npos);
  EXPECT_NE(out.error.find("contenuBase64"), std::string::npos);
  EXPECT_FALSE(fs::exists(home.path() / "Documents"));
}

// Only https addresses on wa.me, or on the publisher's www host followed by a slash, are accepted.
// The refused cases cover a suffixed host, a user part before @, the bare domain, http, upper
// case, another scheme, a space, a newline and the empty string.
TEST(ExternalLinks, OnlyWhatsAppAndThePublisherSiteAreOpened) {
  RecordingPlatform platform;
  CommandTable table;
  talvor::registerFileCommands(table, platform);
  const std::pair<const char*, bool> cases[] = {
      {"https://wa.me/242066123456?text=Bonjour%20TALVOR", true},
      {"https://www.talvor-app.com/", true},
      {"https://www.talvor-app.com/aide?x=1", true},
      {"https://www.talvor-app.com", false},  // the site address is followed by "/"
      {"https://www.talvor-app.com.evil.example/", false},
      {"https://www.talvor-app.com@evil.example/", false},
      {"https://talvor-app.com/", false},
      {"http://wa.me/242", false},
      {"HTTPS://WA.ME/242", false},
      {"https://wa.me.evil.example/", false},
      {"file:///etc/passwd", false},
      {"https://wa.me/ --version", false},
      {"https://wa.me/\n", false},
      {"", false},
  };
  for (const auto& [url, accepted] : cases) {
    platform.opened.clear();
    // An accepted address answers null and is opened exactly once. A refused one never reaches the
    // platform, and every refusal carries the same kRefusUrlExterne text.
    auto out = table.dispatch("ouvrir_url_externe", Json{{"url", url}});
    EXPECT_EQ(out.ok, accepted) << url;
    EXPECT_EQ(platform.opened.size(), accepted ? 1u : 0u) << url;
    if (accepted) {
      EXPECT_TRUE(out.value.is_null());
    } else {
      EXPECT_EQ(out.error, talvor::kRefusUrlExterne) << url;
    }
  }
  // A failing system open is reported with its own prefix followed by the platform's message, not
  // with the refusal text.
  platform.failure = "Permission denied";
  auto failed = table.dispatch("ouvrir_url_externe", Json{{"url", "https://wa.me/1"}});
  EXPECT_EQ(failed.error, "Ouverture externe impossible : Permission denied");
}

}  // namespace
