// The print view loads the page it is handed and nothing else: whatever stylesheet, image, font or
// frame the page names is never fetched (a test socket on 127.0.0.1 sees no connection), while its
// inline styles and data: images still print.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "tests/temp_folder.hpp"
#include "window/gtk/webkit_printer.hpp"

namespace {

// A listening socket that is never served: any connection the print view opens stays in its backlog.
class Guetteur {
 public:
  // Binds loopback port 0 so the system picks a free port, then reads it back with getsockname. On
  // any failure port_ stays 0, which the test asserts against.
  Guetteur() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof a;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 64) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &taille) != 0)
      return;
    // Non-blocking, so connexions() returns as soon as the backlog is empty instead of waiting.
    fcntl(fd_, F_SETFL, O_NONBLOCK);
    port_ = ntohs(a.sin_port);
  }
  ~Guetteur() {
    if (fd_ >= 0) close(fd_);
  }
  Guetteur(const Guetteur&) = delete;
  Guetteur& operator=(const Guetteur&) = delete;
  std::uint16_t port() const { return port_; }
  // Accepts and closes each pending connection until accept fails (nothing left in the backlog);
  // each fetch the print view attempted counts as one.
  int connexions() {
    int n = 0;
    for (int c; (c = accept(fd_, nullptr, nullptr)) >= 0; ++n) close(c);
    return n;
  }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

// Returns a command's standard output; empty when popen fails.
std::string sortie(const std::string& commande) {
  std::unique_ptr<FILE, int (*)(FILE*)> flux(popen(commande.c_str(), "r"), pclose);
  std::string texte;
  std::array<char, 4096> tampon{};
  while (flux && fgets(tampon.data(), tampon.size(), flux.get())) texte += tampon.data();
  return texte;
}

// A 16x16 red square.
constexpr const char* kPointPng =
    "data:image/png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAFklEQVR4nGM4o6REEmIY1TCqYfhqAABFfxAQT6H4TAAAAABJRU5ErkJggg==";

// Names an external resource in every way listed here (links, @import, @font-face, backgrounds,
// images, picture sources, frames, objects, posters, SVG images), all under base. Only the inline
// style and the data: image need no fetch.
std::string pageNommant(const std::string& base) {
  return "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>Reçu</title>"
         "<link rel=\"stylesheet\" href=\"" +
         base +
         "/feuille.css\">"
         "<link rel=\"preload\" as=\"style\" href=\"" +
         base +
         "/precharge.css\">"
         "<link rel=\"prefetch\" href=\"" +
         base +
         "/prelecture\">"
         "<link rel=\"icon\" href=\"" +
         base +
         "/icone.png\">"
         "<style>@import url(\"" +
         base +
         "/import.css\");"
         "@font-face { font-family: Distante; src: url(\"" +
         base +
         "/police.woff\"); }"
         "h1 { text-transform: uppercase; font-family: Distante, sans-serif; }"
         "body { background-image: url(\"" +
         base +
         "/fond.png\"); }</style></head><body>"
         "<h1>Reçu d'offrande</h1><p>Vingt-cinq mille francs CFA.</p>"
         "<img alt=\"logo\" src=\"" +
         base + "/logo.png\"><img alt=\"point\" style=\"width:2cm\" src=\"" + kPointPng +
         "\">"
         "<picture><source srcset=\"" +
         base + "/source.png\"><img alt=\"image\" src=\"" + base +
         "/image.png\"></picture>"
         "<iframe src=\"" +
         base + "/cadre.html\"></iframe><object data=\"" + base +
         "/objet.svg\"></object>"
         "<video poster=\"" +
         base + "/affiche.png\"></video><svg><image href=\"" + base +
         "/dessin.png\"/></svg>"
         "</body></html>";
}

TEST(PrintView, FetchesNothingThePageNamesButStillPrintsItsInlineContent) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "affichage graphique indisponible";
  Guetteur guetteur;
  ASSERT_NE(guetteur.port(), 0);
  talvor::essai::TempFolder dossier;
  // Given a folder, the printer writes its result there; the test expects the file 001-Recu.pdf
  // for the title "Recu".
  talvor::fenetre::ImprimanteWebKit imprimante(dossier.path());
  // The base is the listener's address, so any fetch becomes a connection in its backlog.
  imprimante.imprimer({pageNommant("http://127.0.0.1:" + std::to_string(guetteur.port())), "Recu", false, 12});
  const gint64 limite = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;
  while (imprimante.enCours() && g_get_monotonic_time() < limite) g_main_context_iteration(nullptr, TRUE);
  // Still busy after 60 seconds means the print is stuck waiting on a resource.
  ASSERT_FALSE(imprimante.enCours()) << "l'impression attend une ressource";

  // Counted only after printing ends, so any fetch made during the print is included.
  EXPECT_EQ(guetteur.connexions(), 0);
  const auto pdf = dossier.path() / "001-Recu.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string texte = sortie("pdftotext '" + pdf.string() + "' - 2>&1");
  // Upper case here comes from the inline text-transform, which applies even though the remote
  // font never loads.
  EXPECT_NE(texte.find("REÇU D'OFFRANDE"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Vingt-cinq mille francs CFA."), std::string::npos) << texte;
  // The data: image is there (pdfimages lists it with its 16x16 size).
  const std::string images = sortie("pdfimages -list '" + pdf.string() + "' 2>&1");
  EXPECT_NE(images.find(" image      16    16 "), std::string::npos) << images;
}

}  // namespace
