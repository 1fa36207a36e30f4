// The native end of window.talvorHote: receives the main view's script messages, checks who
// sent them, runs the command (at once or on the worker pool) and answers on the main loop.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "command_table.hpp"
#include "worker_pool.hpp"

namespace talvor {

class BridgeHost {
 public:
  explicit BridgeHost(const CommandTable& table);
  BridgeHost(const BridgeHost&) = delete;
  BridgeHost& operator=(const BridgeHost&) = delete;

  // Installs the top-frame script and the message channel on the view's content manager.
  // `this` must outlive the view.
  void attach(WebKitUserContentManager* manager, WebKitWebView* view);

 private:
  static gboolean onMessage(WebKitUserContentManager* manager, JSCValue* value, WebKitScriptMessageReply* reply,
                            gpointer self);
  bool handle(JSCValue* value, WebKitScriptMessageReply* reply);

  const CommandTable& table_;
  const std::string jeton_;
  WebKitWebView* view_ = nullptr;
  WorkerPool workers_{2};  // last: joined first, before anything its jobs use goes away
};

}  // namespace talvor
