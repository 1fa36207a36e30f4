// Who the program is, fixed at build time. The identifier names the web view's data folder
// and must never change between versions, or users would lose their data.
#pragma once

#include <string_view>

namespace talvor {

struct AppIdentity {
  std::string_view nomProduit = "TALVOR Velisa Pro";
  std::string_view version = "2.1.0";
  int versionMajeure = 2, versionMineure = 1, versionCorrectif = 0;
  std::string_view identifiant = "com.talvor.velisa";
  std::string_view editeur = "TALVOR";
  std::string_view description = "TALVOR Velisa Pro — Application hors ligne Windows";
  std::string_view nomProgramme = "talvor-velisa";
};

// The main (and only) window. Sizes are logical pixels.
struct MainWindowProperties {
  std::string_view label = "main";
  std::string_view page = "index.html";
  std::string_view titre = "TALVOR Velisa Pro";
  int largeur = 1200, hauteur = 800;
  int largeurMin = 360, hauteurMin = 560;  // 360: where the page switches to its phone layout
  bool redimensionnable = true, decoree = true, visible = true, focalisee = true;
  bool pleinEcran = false, maximiseeAuDemarrage = false, toujoursDessus = false, transparente = false;
};

// The asset origin. Changing it would orphan the page's IndexedDB and localStorage.
inline constexpr std::string_view kSchemeAssets = "talvor";
inline constexpr std::string_view kHoteAssets = "app";
inline constexpr std::string_view kOrigineAssets = "talvor://app";

}  // namespace talvor
