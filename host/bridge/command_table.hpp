// The page's only way into the host: a named command with one JSON object of arguments,
// answered by a JSON value or a French error text. The table itself knows no command: each
// feature registers its own (files/file_commands.cpp, sharing/sharing_commands.cpp), and
// window/page_commands.cpp gathers them into the one table the page talks to; the page's list of
// names (page/hote/commandesHote.ts) is checked against it.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace talvor {

using Json = nlohmann::json;

// What a command hands back to the page: a value, or one French error text.
struct CommandOutcome {
  bool ok = true;
  Json value;         // meaningful when ok (null means "nothing")
  std::string error;  // meaningful when !ok

  static CommandOutcome success(Json v = nullptr) { return {true, std::move(v), {}}; }
  static CommandOutcome failure(std::string e) { return {false, nullptr, std::move(e)}; }
};

// Where a command's work runs: on the caller's thread, or on the worker pool.
enum class Execution { Immediate, Worker };

// Typed, checked access to a command's arguments. A missing key or a value of the wrong
// type throws BadArgument, which the table turns into an error text naming command and key.
class CommandArgs {
 public:
  CommandArgs(std::string_view command, const Json& args) : command_(command), args_(args) {}

  std::string string(const char* key) const;
  bool boolean(const char* key) const;
  std::int64_t integer(const char* key, std::int64_t min, std::int64_t max) const;
  const Json& raw() const { return args_; }
  std::string_view command() const { return command_; }

 private:
  const Json& require(const char* key) const;
  std::string_view command_;
  const Json& args_;
};

struct BadArgument : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using CommandHandler = std::function<CommandOutcome(const CommandArgs&)>;

class CommandTable {
 public:
  void add(std::string name, Execution execution, CommandHandler handler);

  bool contains(std::string_view name) const;
  // Every registered name, in order.
  std::vector<std::string> names() const;
  // Execution::Immediate for unknown names: dispatch reports them at once.
  Execution execution(std::string_view name) const;
  // Never throws: unknown commands, bad arguments and handler exceptions become error texts.
  CommandOutcome dispatch(std::string_view name, const Json& args) const;

 private:
  struct Entry {
    Execution execution;
    CommandHandler handler;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace talvor
