// The print command checks what the page sends before anything reaches the printer.
#include "window/impression_commande.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "bridge/command_table.hpp"

namespace {

using talvor::Json;

// Keeps every request the print command hands on, so tests can see what would reach the printer
// and that a refused request hands on nothing.
class Recorder final : public talvor::fenetre::ImprimantePage {
 public:
  void imprimer(talvor::fenetre::DemandeImpression demande) override { demandes.push_back(std::move(demande)); }
  std::vector<talvor::fenetre::DemandeImpression> demandes;
};

struct Fixture {
  Recorder imprimante;
  talvor::CommandTable table;
  // Registers imprimer_page on a fresh table bound to this recorder. Each case builds its own
  // Fixture, so recorded requests never carry over from one case to the next.
  Fixture() { talvor::fenetre::registerPrintCommand(table, imprimante); }
};

// Builds a valid request except for the orientation and margin the caller chooses. The margin is
// Json so that a text value can be tried.
Json demande(std::string orientation, Json marge = 12) {
  return {{"htmlImprimable", "<!DOCTYPE html><h1>Reçu</h1>"},
          {"nomTache", "Mouvement de caisse"},
          {"orientation", std::move(orientation)},
          {"margeMm", std::move(marge)}};
}

TEST(PrintCommand, HandsThePageToThePrinter) {
  for (const auto& [orientation, paysage, marge] :
       {std::tuple{"portrait", false, 12}, std::tuple{"landscape", true, 10}}) {
    Fixture f;
    const auto outcome = f.table.dispatch("imprimer_page", demande(orientation, marge));
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // A successful print answers null.
    EXPECT_TRUE(outcome.value.is_null());
    ASSERT_EQ(f.imprimante.demandes.size(), 1u);
    const auto& d = f.imprimante.demandes.front();
    EXPECT_EQ(d.html, "<!DOCTYPE html><h1>Reçu</h1>");
    EXPECT_EQ(d.nomTache, "Mouvement de caisse");
    EXPECT_EQ(d.paysage, paysage);
    EXPECT_EQ(d.margeMm, marge);
  }
}

TEST(PrintCommand, RefusesWhatCannotBePrintedAndPrintsNothing) {
  struct Cas {
    const char* nom;
    Json args;
    const char* erreur;
  };
  Json sansHtml = demande("portrait");
  sansHtml.erase("htmlImprimable");
  Json vide = demande("portrait");
  vide["htmlImprimable"] = "";
  // An unknown orientation is named in the error, and margins of -1 and 51 or given as text are
  // refused. An empty page passes the argument check but gets its own message.
  const std::vector<Cas> cas = {
      {"orientation inconnue", demande("paysage"), "orientation « paysage » inconnue"},
      {"marge négative", demande("portrait", -1), "argument « margeMm »"},
      {"marge trop grande", demande("portrait", 51), "argument « margeMm »"},
      {"marge en texte", demande("portrait", "12"), "argument « margeMm »"},
      {"page absente", sansHtml, "argument « htmlImprimable »"},
      {"page vide", vide, "Impression impossible : la page à imprimer est vide."},
  };
  for (const auto& c : cas) {
    Fixture f;
    const auto outcome = f.table.dispatch("imprimer_page", c.args);
    EXPECT_FALSE(outcome.ok) << c.nom;
    EXPECT_NE(outcome.error.find(c.erreur), std::string::npos) << c.nom << " : " << outcome.error;
    EXPECT_TRUE(f.imprimante.demandes.empty()) << c.nom;
  }
}

}  // namespace

// The print view's policy comes before anything the page holds, and the doctype stays first.
TEST(PrintPolicy, ComesFirstAfterTheDoctype) {
  // The policy goes in as a Content-Security-Policy meta element, so each case compares against
  // this exact text.
  const std::string meta = std::string("<meta http-equiv=\"Content-Security-Policy\" content=\"") +
                           talvor::fenetre::kPolitiqueImpression + "\">";
  struct Cas {
    std::string html;
    std::string attendu;
  } cas[] = {
      {"<!DOCTYPE html><link rel=\"stylesheet\" href=\"http://x/a.css\">",
       "<!DOCTYPE html>" + meta + "<link rel=\"stylesheet\" href=\"http://x/a.css\">"},
      {"\xEF\xBB\xBF \n<!doctype HTML><p>x", "\xEF\xBB\xBF \n<!doctype HTML>" + meta + "<p>x"},
      {"<img src=\"http://x/i.png\">", meta + "<img src=\"http://x/i.png\">"},
      {"<!-- c --><!DOCTYPE html><p>", meta + "<!-- c --><!DOCTYPE html><p>"},
      {"<!DOCTYPE html", "<!DOCTYPE html" + meta},
  };
  // The meta goes right after a doctype that comes first, even after leading bytes and white
  // space, in lower case, or left unclosed. When anything else comes first, including a comment,
  // the meta goes at the very start.
  for (const auto& c : cas) EXPECT_EQ(talvor::fenetre::avecPolitiqueImpression(c.html), c.attendu) << c.html;
  // Under this policy nothing is fetched: only inline styles and data: images and fonts are
  // allowed.
  EXPECT_EQ(std::string(talvor::fenetre::kPolitiqueImpression),
            "default-src 'none'; img-src data:; font-src data:; style-src 'unsafe-inline'");
}
