// Lets WebKitWebDriver drive the main window (started with --automation, for end-to-end tests).
#pragma once

#include <webkit2/webkit2.h>

#include "app_identity.hpp"

namespace talvor::fenetre {

class Automation {
 public:
  explicit Automation(const AppIdentity& identite) : identite_(identite) {}
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  // Allows automation on `context`; each session gets `mainView` as its browsing context.
  // `this` must outlive the context.
  void enable(WebKitWebContext* context, WebKitWebView* mainView);

 private:
  static void onStarted(WebKitWebContext* context, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* onCreateWebView(WebKitAutomationSession* session, gpointer self);

  const AppIdentity& identite_;
  WebKitWebView* mainView_ = nullptr;
};

}  // namespace talvor::fenetre
