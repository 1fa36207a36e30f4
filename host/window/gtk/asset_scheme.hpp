// The asset origin talvor://app/…, answered from PageAssets: nothing is read from disk and
// nothing goes to the network.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "assets/page_assets.hpp"

namespace talvor::fenetre {

class AssetScheme {
 public:
  AssetScheme(const PageAssets& assets, std::string contentSecurityPolicy)
      : assets_(assets), csp_(std::move(contentSecurityPolicy)) {}
  AssetScheme(const AssetScheme&) = delete;
  AssetScheme& operator=(const AssetScheme&) = delete;

  // Registers the scheme on `context` as secure and CORS-enabled (never "local": WebKit would
  // then refuse IndexedDB and localStorage). `this` must outlive the context.
  void registerOn(WebKitWebContext* context);

 private:
  static void onRequest(WebKitURISchemeRequest* request, gpointer self);
  void answer(WebKitURISchemeRequest* request) const;

  const PageAssets& assets_;
  std::string csp_;
};

}  // namespace talvor::fenetre
