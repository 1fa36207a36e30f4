/*
 * Receives the main view's script messages on the bridge channel and refuses a message when the
 * view's page is not the application origin, when the payload is not a string, or when
 * lireMessagePont rejects it against the host's token. Any other message runs its command from the
 * table. Immediate commands are answered inside the signal. The rest are dispatched on the worker
 * pool, and their answer goes back to the main loop through an idle source. A PendingReply carries
 * the referenced reply and script context to whichever place delivers the answer.
 */
#include "window/gtk/bridge_host.hpp"

#include <memory>

#include "bridge/bridge_protocol.hpp"
#include "text/json_text.hpp"
#include "window/gtk/gobject_ptr.hpp"

namespace talvor::fenetre {

namespace {

using ReplyHandle = std::unique_ptr<WebKitScriptMessageReply, void (*)(WebKitScriptMessageReply*)>;

// A pending answer: the reply handle and the script context to build the answer value in.
struct PendingReply {
  // Holds its own reference, taken in handle(), so the reply stays alive past the signal emission
  // until deliver() answers it.
  ReplyHandle reply;
  GObjectPtr<JSCContext> context;
  CommandOutcome outcome;
};

// Answers exactly once, on the main loop: a successful value goes back to the page as compact JSON
// text inside a JS string built in the sender's context, and a failure as an error message
// carrying outcome.error.
void deliver(PendingReply& pending) {
  if (pending.outcome.ok) {
    const std::string text = texte::compactJson(pending.outcome.value);
    auto value = adopt(jsc_value_new_string(pending.context.get(), text.c_str()));
    webkit_script_message_reply_return_value(pending.reply.get(), value.get());
  } else {
    webkit_script_message_reply_return_error_message(pending.reply.get(), pending.outcome.error.c_str());
  }
}

}  // namespace

BridgeHost::BridgeHost(const CommandTable& table) : table_(table), jeton_(nouveauJetonPont()) {}

void BridgeHost::attach(WebKitUserContentManager* manager, WebKitWebView* view) {
  view_ = view;
  const std::string canal(kCanalPont);
  const std::string source = scriptPont(jeton_);
  const char* const allow[] = {"talvor://app/*", nullptr};
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  const std::string signal = "script-message-with-reply-received::" + canal;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(&BridgeHost::onMessage), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, canal.c_str(), nullptr);
}

gboolean BridgeHost::onMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                               gpointer self) {
  // TRUE tells WebKit the message is taken care of, so it does not answer on its own; handle()
  // returns true on every path, refused ones included.
  return static_cast<BridgeHost*>(self)->handle(value, reply) ? TRUE : FALSE;
}

// Frames and foreign pages get no answer at all, and nothing runs.
void BridgeHost::refuse(WebKitScriptMessageReply* reply) {
  // The reply is referenced but never answered; once more than kMaxUnanswered are held, the oldest
  // is released, so the 65th refusal drops the first reply.
  unanswered_.emplace_back(webkit_script_message_reply_ref(reply));
  if (unanswered_.size() > kMaxUnanswered) unanswered_.pop_front();
}

bool BridgeHost::handle(JSCValue* value, WebKitScriptMessageReply* reply) {
  const char* uri = webkit_web_view_get_uri(view_);
  // The origin is checked against the view's current address, and a view with no address is
  // refused too.
  if (!uri || !estOrigineApplication(uri) || !jsc_value_is_string(value)) {
    refuse(reply);
    return true;
  }
  GCharPtr text(jsc_value_to_string(value));
  auto message = lireMessagePont(text.get(), jeton_);
  if (!message) {
    refuse(reply);
    return true;
  }

  auto pending = std::make_unique<PendingReply>(
      PendingReply{ReplyHandle(webkit_script_message_reply_ref(reply), &webkit_script_message_reply_unref),
                   retain(jsc_value_get_context(value)),
                   {}});

  if (table_.execution(message->commande) == Execution::Immediate) {
    pending->outcome = table_.dispatch(message->commande, message->args);
    deliver(*pending);
    return true;
  }

  // Worker commands: the blocking work runs on the pool; the answer is built on the main loop,
  // the only thread allowed to touch WebKit objects.
  workers_.post(
      [this, pending = std::shared_ptr<PendingReply>(std::move(pending)), msg = std::move(*message)]() mutable {
        pending->outcome = table_.dispatch(msg.commande, msg.args);
        // Moved, not copied: the last reference must die on the main loop with the WebKit objects.
        auto* heldForMainLoop = new std::shared_ptr<PendingReply>(std::move(pending));
        // No destroy notify is given: the callback itself deletes the heap-held shared_ptr, so the
        // PendingReply is freed right after deliver(), on the main loop.
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer p) -> gboolean {
              std::unique_ptr<std::shared_ptr<PendingReply>> held(static_cast<std::shared_ptr<PendingReply>*>(p));
              deliver(**held);
              return G_SOURCE_REMOVE;
            },
            heldForMainLoop, nullptr);
      });
  return true;
}

}  // namespace talvor::fenetre
