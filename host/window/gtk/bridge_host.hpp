// The native end of window.talvorHote: receives the main view's script messages, checks who
// sent them, runs the command (at once or on the worker pool) and answers on the main loop.
#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <memory>
#include <string>

#include "bridge/command_table.hpp"
#include "bridge/worker_pool.hpp"

namespace talvor::fenetre {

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
  void refuse(WebKitScriptMessageReply* reply);

  struct ReplyUnref {
    void operator()(WebKitScriptMessageReply* r) const { webkit_script_message_reply_unref(r); }
  };
  using ReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyUnref>;
  // Replies to refused messages, held unanswered: WebKit would otherwise resolve the sender's
  // promise when the reply is released. Bounded, so a flood cannot grow memory.
  std::deque<ReplyPtr> unanswered_;
  static constexpr std::size_t kMaxUnanswered = 64;

  const CommandTable& table_;
  const std::string jeton_;
  WebKitWebView* view_ = nullptr;
  WorkerPool workers_{2};  // last: joined first, before anything its jobs use goes away
};

}  // namespace talvor::fenetre
