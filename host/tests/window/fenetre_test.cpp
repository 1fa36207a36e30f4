// The window through its face alone, with the real engine on a virtual display: the embedded page
// loads from the asset origin and calls the host over the bridge; a script the host runs in it
// calls again; the command that answers closes the window, and executer() returns.
#include "window/fenetre.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/command_table.hpp"
#include "tests/temp_folder.hpp"
#include "window/app_config.hpp"

namespace {

using namespace talvor;

std::vector<std::uint8_t> brotli(const std::string& texte) {
  std::vector<std::uint8_t> sortie(BrotliEncoderMaxCompressedSize(texte.size()));
  std::size_t taille = sortie.size();
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, texte.size(),
                        reinterpret_cast<const std::uint8_t*>(texte.data()), &taille, sortie.data());
  sortie.resize(taille);
  return sortie;
}

TEST(Fenetre, LaPageEtUnScriptDuHoteAppellentLePontPuisLaFenetreSeFerme) {
  int argc = 1;
  char nom[] = "talvor_fenetre_tests";
  char* arguments[] = {nom, nullptr};
  char** argv = arguments;
  ASSERT_TRUE(fenetre::demarrerAffichage(argc, argv, AppIdentity{}));

  // The page's own inline script (admitted by the policy's digest) calls as soon as it runs.
  const auto index = brotli(
      "<!doctype html><html><head><title>Essai fenêtre</title></head><body>"
      "<script>window.talvorHote.invoquer('page_prete', {adresse: location.href});</script></body></html>");
  const EmbeddedAsset fichiers[] = {{"/index.html", index.data(), index.size()}};
  const PageAssets assets(fichiers);
  const fenetre::AppConfig config = fenetre::assemblerConfiguration(assets);

  essai::TempFolder donnees;
  CommandTable table;
  std::unique_ptr<fenetre::Fenetre> vue;
  std::vector<std::string> appels;
  table.add("page_prete", Execution::Immediate, [&](const CommandArgs& args) {
    appels.push_back("page_prete " + args.string("adresse"));
    vue->evaluerScript("window.talvorHote.invoquer('script_hote', {titre: document.title});");
    return CommandOutcome::success();
  });
  table.add("script_hote", Execution::Immediate, [&](const CommandArgs& args) {
    appels.push_back("script_hote " + args.string("titre"));
    vue->fermer();
    return CommandOutcome::success();
  });

  vue = fenetre::creerFenetre({config, table, donnees.path(), false, std::nullopt});
  vue->chargerPage(config.adressePage);
  vue->executer();

  const std::vector<std::string> attendus = {"page_prete talvor://app/index.html", "script_hote Essai fenêtre"};
  EXPECT_EQ(appels, attendus);
}

}  // namespace
