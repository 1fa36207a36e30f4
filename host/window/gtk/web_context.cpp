#include "window/gtk/web_context.hpp"

namespace talvor::fenetre {

GObjectPtr<WebKitWebContext> createWebContext(const std::filesystem::path& dataFolder) {
  const std::string data = dataFolder.string();
  const std::string cache = (dataFolder / "cache").string();
  auto manager = adopt(webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory",
                                                       cache.c_str(), nullptr));
  auto context = adopt(webkit_web_context_new_with_website_data_manager(manager.get()));
  // Everything is local and small: no need for a browser-sized memory cache.
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

}  // namespace talvor::fenetre
