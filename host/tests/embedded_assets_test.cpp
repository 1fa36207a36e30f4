// The packer against the real built page: every file of page/dist is embedded and comes
// back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/embedded_page_assets.hpp"

namespace {

namespace fs = std::filesystem;

TEST(EmbeddedPageAssets, EveryBuiltFileComesBackIdentical) {
  talvor::PageAssets assets(talvor::embeddedPageAssetTable());
  const fs::path dist = TALVOR_PAGE_DIST;
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::string path = "/";
    path += fs::relative(entry.path(), dist).generic_string();
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto served = assets.exact(path);
    ASSERT_TRUE(served) << path;
    EXPECT_EQ(served->bytes, ss.str()) << path;
  }
  EXPECT_EQ(files, assets.size());
  auto shell = assets.find("/");
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->path, "/index.html");
  EXPECT_TRUE(shell->isHtml());
}

}  // namespace
