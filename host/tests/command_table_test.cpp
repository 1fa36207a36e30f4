/*
 * Checks that CommandTable runs a registered handler with its arguments. Every failure, from an
 * unknown command to an argument of the wrong type or out of range, must give an error naming both
 * the command and the key.
 */
#include "bridge/command_table.hpp"

#include <gtest/gtest.h>

using talvor::CommandArgs;
using talvor::CommandOutcome;
using talvor::CommandTable;
using talvor::Execution;
using talvor::Json;

namespace {

CommandTable tableWithEcho() {
  CommandTable t;
  t.add("echo", Execution::Immediate, [](const CommandArgs& a) {
    std::string texte = a.string("texte");
    // Handlers read arguments through typed accessors. A missing or mistyped key makes dispatch
    // return a failure rather than a result.
    return CommandOutcome::success(texte + (a.boolean("fort") ? "!" : ""));
  });
  t.add("port", Execution::Immediate,
        [](const CommandArgs& a) { return CommandOutcome::success(a.integer("port", 0, 65535)); });
  return t;
}

TEST(CommandTable, DispatchesAndReportsErrorsNamingCommandAndKey) {
  auto t = tableWithEcho();
  EXPECT_EQ(t.dispatch("echo", Json{{"texte", "a"}, {"fort", true}}).value, "a!");

  struct Case {
    const char* command;
    Json args;
    const char* mustMention;
  };
  // An array given as args is refused too. integer rejects 65536, -1 and the fraction 1.5 against
  // its inclusive range of 0 to 65535.
  const Case cases[] = {
      {"inconnue", Json::object(), "inconnue"},
      {"echo", Json{{"texxte", "a"}, {"fort", true}}, "texte"},
      {"echo", Json{{"texte", 3}, {"fort", true}}, "texte"},
      {"echo", Json{{"texte", "a"}, {"fort", "oui"}}, "fort"},
      {"echo", Json::array(), "texte"},
      {"port", Json{{"port", 65536}}, "port"},
      {"port", Json{{"port", -1}}, "port"},
      {"port", Json{{"port", 1.5}}, "port"},
  };
  for (const auto& c : cases) {
    auto out = t.dispatch(c.command, c.args);
    EXPECT_FALSE(out.ok) << c.args.dump();
    EXPECT_NE(out.error.find(c.command), std::string::npos) << out.error;
    EXPECT_NE(out.error.find(c.mustMention), std::string::npos) << out.error;
  }
}

}  // namespace
