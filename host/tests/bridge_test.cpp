/*
 * Tests the bridge between the page and the host. It covers which origins count as the
 * application's, that a message is accepted only with the current secret, and what the injected
 * script contains. It also checks how answers become JSON text, and that the worker pool runs jobs
 * side by side and waits for them when destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "bridge/bridge_protocol.hpp"
#include "bridge/worker_pool.hpp"
#include "text/json_text.hpp"

namespace {

using talvor::Json;

TEST(BridgeProtocol, OnlyTheAssetOriginIsTrusted) {
  // Only the talvor scheme with exactly the host app and no port matches. A longer host, a host
  // starting with app, a port, app as a path, or the address inside another URL's text all fail.
  const std::pair<const char*, bool> cases[] = {
      {"talvor://app/index.html", true},
      {"talvor://app/", true},
      {"talvor://app", true},
      {"talvor://app/equipe?x=1#y", true},
      {"talvor://application/", false},
      {"talvor://app.evil/", false},
      {"talvor://app:8080/", false},
      {"talvor://evil/app/", false},
      {"about:blank", false},
      {"data:text/html,<p>talvor://app/</p>", false},
      {"http://127.0.0.1:47820/", false},
      {"", false},
  };
  for (const auto& [uri, trusted] : cases) EXPECT_EQ(talvor::estOrigineApplication(uri), trusted) << uri;
}

TEST(BridgeProtocol, MessagesWithoutTheSecretAreDropped) {
  const std::string jeton = talvor::nouveauJetonPont();
  // Each secret is 64 characters long, and two calls give different values.
  ASSERT_EQ(jeton.size(), 64u);
  EXPECT_NE(jeton, talvor::nouveauJetonPont());

  auto good = talvor::lireMessagePont(
      Json{{"jeton", jeton}, {"commande", "etat_serveur_wifi"}, {"args", {{"a", 1}}}}.dump(), jeton);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->commande, "etat_serveur_wifi");
  EXPECT_EQ(good->args, (Json{{"a", 1}}));
  // A missing args becomes an empty object, so handlers can read keys without checking for null.
  auto noArgs = talvor::lireMessagePont(Json{{"jeton", jeton}, {"commande", "x"}}.dump(), jeton);
  ASSERT_TRUE(noArgs);
  EXPECT_TRUE(noArgs->args.is_object());

  // Each of these is dropped: no secret, a secret one character short or long, an empty or numeric
  // secret, a non-text command, no command, an array instead of an object, text that is not JSON,
  // and an empty message.
  const std::string dropped[] = {
      Json{{"commande", "x"}, {"args", Json::object()}}.dump(),
      Json{{"jeton", jeton.substr(1)}, {"commande", "x"}}.dump(),
      Json{{"jeton", jeton + "0"}, {"commande", "x"}}.dump(),
      Json{{"jeton", ""}, {"commande", "x"}}.dump(),
      Json{{"jeton", 12}, {"commande", "x"}}.dump(),
      Json{{"jeton", jeton}, {"commande", 3}}.dump(),
      Json{{"jeton", jeton}}.dump(),
      Json::array({jeton, "x"}).dump(),
      "{pas du json",
      "",
  };
  for (const auto& message : dropped) EXPECT_FALSE(talvor::lireMessagePont(message, jeton)) << message;
  // An empty secret would let anyone in: it never matches.
  EXPECT_FALSE(talvor::lireMessagePont(Json{{"jeton", ""}, {"commande", "x"}}.dump(), ""));
}

TEST(BridgeProtocol, ScriptCarriesTheSecretAndGuardsItsOrigin) {
  const std::string script = talvor::scriptPont("abc123");
  // The secret is placed as a single-quoted literal, and once it is filled in no @JETON@
  // placeholder may remain.
  EXPECT_NE(script.find("'abc123'"), std::string::npos);
  EXPECT_NE(script.find("messageHandlers.talvorPont"), std::string::npos);
  // The top-window and talvor: scheme checks are only looked for as text here, not run.
  EXPECT_NE(script.find("window.top !== window"), std::string::npos);
  EXPECT_NE(script.find("location.protocol !== 'talvor:'"), std::string::npos);
  EXPECT_EQ(script.find("@JETON@"), std::string::npos);
  // The secret appears once, in the closure, and is never put in an object that page code could
  // reach (JSON.stringify would call a page-defined Object.prototype.toJSON on it).
  EXPECT_EQ(script.find("abc123"), script.rfind("abc123"));
  EXPECT_EQ(script.find("{ jeton"), std::string::npos);
  EXPECT_EQ(script.find("jeton:"), std::string::npos);
}

TEST(BridgeProtocol, AnswersAreJsonTextsOfTheValue) {
  EXPECT_EQ(talvor::texte::compactJson(nullptr), "null");
  // Backslashes are doubled, and non-ASCII characters pass through as they are.
  EXPECT_EQ(talvor::texte::compactJson("C:\\Documents\\é.pdf"), "\"C:\\\\Documents\\\\é.pdf\"");
  EXPECT_EQ(talvor::texte::compactJson(47820), "47820");
  EXPECT_EQ(talvor::texte::compactJson(std::string("\xff")),
            "\"\xEF\xBF\xBD\"");  // invalid UTF-8 never breaks the answer
}

TEST(WorkerPool, RunsJobsConcurrentlyAndJoinsOnDestruction) {
  std::atomic<int> done{0};
  {
    // There are two workers, and each job blocks until release. gate becomes ready only if both
    // jobs run at the same time; otherwise the wait times out after 10 seconds.
    talvor::WorkerPool pool(2);
    std::promise<void> bothStarted;
    std::atomic<int> started{0};
    std::shared_future<void> gate = bothStarted.get_future().share();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    for (int i = 0; i < 2; ++i)
      pool.post([&, released] {
        if (++started == 2) bothStarted.set_value();
        released.wait();
        ++done;
      });
    // Both jobs run at the same time: the second does not wait for the first.
    ASSERT_EQ(gate.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The jobs are released before the pool leaves scope, and its destruction joins them, so done
    // is 2 when it is read below.
    release.set_value();
  }
  EXPECT_EQ(done.load(), 2);
}

}  // namespace
