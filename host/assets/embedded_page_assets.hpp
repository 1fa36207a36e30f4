// The table generated at build time from page/dist by tools/pack_page_assets.
#pragma once

#include <span>

#include "page_assets.hpp"

namespace talvor {

std::span<const EmbeddedAsset> embeddedPageAssetTable();

}  // namespace talvor
