// The page's list of host command names and the commands the host registers are the same set.
#include "window/page_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "bridge/command_table.hpp"
#include "platform/platform.hpp"
#include "sharing/endpoints/page_source.hpp"
#include "sharing/sharing_commands.hpp"
#include "sharing/wifi_runtime.hpp"
#include "temp_folder.hpp"
#include "window/impression_commande.hpp"

namespace {

// A page source that finds nothing. It is needed only so that the page commands can be built.
class NoPage final : public talvor::partage::PageSource {
 public:
  std::optional<talvor::partage::FichierPage> trouver(std::string_view) const override { return std::nullopt; }
};

// A printer that ignores every request, needed for the same reason.
class NoPrinter final : public talvor::fenetre::ImprimantePage {
 public:
  void imprimer(talvor::fenetre::DemandeImpression) override {}
};

std::string fileText(const char* path) {
  std::ifstream in(path);
  std::stringstream source;
  source << in.rdbuf();
  return source.str();
}

// The quoted names of COMMANDES_HOTE = [ ... ] as const.
std::vector<std::string> pageList() {
  // Reads the page source named by TALVOR_COMMANDES_HOTE. If the declaration isn't matched, the
  // result is empty, and the test reports that as its own failure.
  std::ifstream in(TALVOR_COMMANDES_HOTE);
  std::stringstream source;
  source << in.rdbuf();
  const std::string text = source.str();
  std::smatch list;
  const std::regex listRe(R"(export const COMMANDES_HOTE = \[([^\]]*)\] as const;)");
  if (!std::regex_search(text, list, listRe)) return {};
  std::vector<std::string> names;
  const std::string body = list[1];
  // Only single-quoted names made of lower-case letters and underscores are collected, so a name
  // written any other way is left out and the comparison fails.
  const std::regex nameRe(R"('([a-z_]+)')");
  for (std::sregex_iterator it(body.begin(), body.end(), nameRe), end; it != end; ++it) names.push_back((*it)[1]);
  return names;
}

TEST(PageCommands, RegisteredNamesAreThePageList) {
  talvor::essai::TempFolder local;
  talvor::partage::OptionsRuntime options;
  options.dossierDonneesLocales = local.path();
  talvor::partage::WifiRuntime runtime(options);
  NoPage page;
  NoPrinter imprimante;
  auto platform = talvor::plateforme::createPlatform();
  talvor::CommandTable table;
  // Registration gets a real platform and a runtime that keeps its local data in a temporary
  // folder, with inert page and printer objects, so the full command set is registered.
  talvor::fenetre::registerPageCommands(table, *platform, runtime, page, imprimante);

  auto listed = pageList();
  ASSERT_FALSE(listed.empty()) << "COMMANDES_HOTE introuvable dans " << TALVOR_COMMANDES_HOTE;
  auto sorted = listed;
  std::sort(sorted.begin(), sorted.end());
  // Duplicates are checked on the sorted copy, where equal names sit side by side. The test
  // expects table.names() in sorted order.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "nom en double";
  EXPECT_EQ(table.names(), sorted);
}

// The page listens for the event under the name the host dispatches it with.
TEST(PageCommands, ServerChangeEventIsThePagesName) {
  const std::string text = fileText(TALVOR_EVENEMENTS_HOTE);
  std::smatch name;
  ASSERT_TRUE(std::regex_search(text, name, std::regex(R"(export const EVENEMENT_CHANGEMENT_SERVEUR = '([^']+)';)")))
      << "EVENEMENT_CHANGEMENT_SERVEUR introuvable dans " << TALVOR_EVENEMENTS_HOTE;
  // The host's constant must equal the page's name. The dispatched script must carry that name and
  // put the revision under detail, here 42.
  EXPECT_EQ(name[1].str(), talvor::partage::kEvenementChangementServeur);
  EXPECT_EQ(talvor::fenetre::scriptChangementServeur(42),
            "window.dispatchEvent(new CustomEvent(\"" + name[1].str() + "\",{detail:{\"revision\":42}}));");
}

}  // namespace
