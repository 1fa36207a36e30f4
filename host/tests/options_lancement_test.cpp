// The desktop program's command line: what it accepts, and the French reason for what it refuses.
#include "window/options_lancement.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using talvor::fenetre::lireOptions;

// --automation is accepted alone or with --dossier-impression=PATH, in either order. The folder
// option is refused without --automation, and with an empty path it is refused as an unknown
// option.
TEST(OptionsLancement, AccepteesOuRefuseesAvecLeurRaison) {
  struct Cas {
    std::vector<std::string_view> arguments;
    bool acceptees;
    bool automation;
    std::string dossier;  // empty: none
    std::string erreur;   // a part of the message
  } cas[] = {
      {{}, true, false, "", ""},
      {{"--automation"}, true, true, "", ""},
      {{"--automation", "--dossier-impression=/tmp/pdf"}, true, true, "/tmp/pdf", ""},
      {{"--dossier-impression=/tmp/pdf", "--automation"}, true, true, "/tmp/pdf", ""},
      {{"--dossier-impression=/tmp/pdf"}, false, false, "", "ne vaut qu'avec --automation"},
      {{"--automation", "--dossier-impression="}, false, false, "", "option inconnue « --dossier-impression= »"},
      {{"--verbose"}, false, false, "", "option inconnue « --verbose »"},
  };
  for (const auto& c : cas) {
    const auto lecture = lireOptions(c.arguments);
    // Each case is named by its first argument in failure messages, and an empty list is shown as
    // (aucune).
    const std::string nom = c.arguments.empty() ? "(aucune)" : std::string(c.arguments.front());
    ASSERT_EQ(lecture.options.has_value(), c.acceptees) << nom;
    if (!c.acceptees) {
      // The case's text only has to appear somewhere in erreur, for example the quoted unknown
      // option.
      EXPECT_NE(lecture.erreur.find(c.erreur), std::string::npos) << lecture.erreur;
      continue;
    }
    EXPECT_EQ(lecture.options->automation, c.automation) << nom;
    // An absent folder reads as the empty string, which matches the empty dossier of the cases
    // that give none.
    EXPECT_EQ(lecture.options->dossierImpression.value_or("").string(), c.dossier) << nom;
  }
}

}  // namespace
