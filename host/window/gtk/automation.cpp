/*
 * Turns on WebDriver automation for the web context. When a session starts, it receives the
 * application's name and version from the identity, and every request for a web view gets the main
 * view. enable must run first so that mainView_ is set. The object is the data of both signals, so
 * it must outlive the context.
 */
#include "window/gtk/automation.hpp"

#include <string>

namespace talvor::fenetre {

void Automation::enable(WebKitWebContext* context, WebKitWebView* mainView) {
  mainView_ = mainView;
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(&Automation::onStarted), this);
}

void Automation::onStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  const std::string nom(automation->identite_.nomProgramme);
  webkit_application_info_set_name(info, nom.c_str());
  webkit_application_info_set_version(info, automation->identite_.versionMajeure, automation->identite_.versionMineure,
                                      automation->identite_.versionCorrectif);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The session signal receives the same object, so onCreateWebView reads the view that enable
  // stored.
  g_signal_connect(session, "create-web-view", G_CALLBACK(&Automation::onCreateWebView), self);
}

// There is only ever one window: every request for a browsing context gets the main view.
WebKitWebView* Automation::onCreateWebView(WebKitAutomationSession*, gpointer self) {
  return static_cast<Automation*>(self)->mainView_;
}

}  // namespace talvor::fenetre
