/*
 * Checks the startup helpers of the window configuration. runOnThreadWithStack must run a callable
 * on a thread with at least the asked stack, pass its exceptions back, and report a thread that
 * cannot be created. assemblerConfiguration must refuse assets without /index.html and build the
 * window settings and the page address, adding an optional port text to that address.
 */
#include "window/app_config.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <limits>
#include <vector>

namespace {

TEST(StartupThread, RunsWithTheRequestedStackAndPassesErrorsBack) {
  std::size_t stack = 0;
  talvor::fenetre::runOnThreadWithStack(talvor::fenetre::kPileConfiguration, [&] {
    pthread_attr_t attr;
    // pthread_getattr_np reads the stack size the running thread really got, not the size that was
    // asked for.
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attr), 0);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
  });
  // The size is read only after runOnThreadWithStack has returned, and it must be at least 8 MiB.
  EXPECT_GE(stack, 8u * 1024u * 1024u);

  EXPECT_THROW(
      talvor::fenetre::runOnThreadWithStack(talvor::fenetre::kPileConfiguration, [] { throw std::runtime_error("x"); }),
      std::runtime_error);
  try {
    // Half of size_t's range cannot be given as a stack, so creating the thread has to fail. The
    // message must still say 8MiB whatever size was asked.
    talvor::fenetre::runOnThreadWithStack(std::numeric_limits<std::size_t>::max() / 2, [] {});
    FAIL() << "an impossible stack was granted";
  } catch (const talvor::fenetre::ThreadCreationError& e) {
    EXPECT_STREQ(e.what(), "unable to create thread with 8MiB stack");
  }
}

TEST(StartupConfig, NeedsTheEmbeddedIndexPage) {
  talvor::PageAssets empty({});
  EXPECT_THROW(talvor::fenetre::assemblerConfiguration(empty), std::runtime_error);

  const std::string html = "<!doctype html>";
  // Embedded assets are held Brotli-compressed, so the index page is compressed here into a buffer
  // of the worst-case size. On return, size holds the bytes actually used.
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(html.size()));
  std::size_t size = out.size();
  ASSERT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, html.size(),
                                    reinterpret_cast<const std::uint8_t*>(html.data()), &size, out.data()));
  const talvor::EmbeddedAsset table[] = {{"/index.html", out.data(), size}};
  talvor::PageAssets assets(table);
  auto config = talvor::fenetre::assemblerConfiguration(assets);
  EXPECT_EQ(config.adressePage, "talvor://app/index.html");
  EXPECT_EQ(config.fenetre.titre, "TALVOR Velisa Pro");
  EXPECT_EQ(config.fenetre.largeurMin, 360);
  EXPECT_EQ(config.fenetre.hauteurMin, 560);
  EXPECT_EQ(config.identite.identifiant, "com.talvor.velisa");
  EXPECT_EQ(config.assets, &assets);

  // Only a decimal port from 1 to 65535 is added as mesure-demarrage. Null, empty, zero, out of
  // range, negative, too long, or followed by other text each leave the bare address.
  const std::pair<const char*, const char*> adresses[] = {
      {nullptr, "talvor://app/index.html"}, {"47899", "talvor://app/index.html?mesure-demarrage=47899"},
      {"", "talvor://app/index.html"},      {"0", "talvor://app/index.html"},
      {"65536", "talvor://app/index.html"}, {"80&x=1", "talvor://app/index.html"},
      {"-1", "talvor://app/index.html"},    {"123456", "talvor://app/index.html"},
  };
  for (const auto& [port, attendue] : adresses)
    EXPECT_EQ(talvor::fenetre::adresseInitiale(config, port), attendue) << (port ? port : "(aucun)");
}

}  // namespace
