/*
 * Holds the host's commands by name, with how each runs and its handler, and runs them through
 * dispatch, which turns any std::exception a handler throws into a failure outcome. CommandArgs
 * gives handlers typed reads of one command's arguments and throws BadArgument, naming the command
 * and key, when a key is missing or has the wrong type.
 */
#include "command_table.hpp"

namespace talvor {

std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

namespace {
std::string argumentError(std::string_view command, const char* key) {
  return "Commande « " + std::string(command) + " » : argument « " + key + " » manquant ou invalide";
}
}  // namespace

const Json& CommandArgs::require(const char* key) const {
  // Arguments that are not a JSON object, such as an array, fail every read.
  if (!args_.is_object()) throw BadArgument(argumentError(command_, key));
  auto it = args_.find(key);
  if (it == args_.end()) throw BadArgument(argumentError(command_, key));
  return *it;
}

std::string CommandArgs::string(const char* key) const {
  const Json& v = require(key);
  if (!v.is_string()) throw BadArgument(argumentError(command_, key));
  return v.get<std::string>();
}

bool CommandArgs::boolean(const char* key) const {
  const Json& v = require(key);
  if (!v.is_boolean()) throw BadArgument(argumentError(command_, key));
  return v.get<bool>();
}

std::int64_t CommandArgs::integer(const char* key, std::int64_t min, std::int64_t max) const {
  const Json& v = require(key);
  std::int64_t n = 0;
  // Non-negative integers are stored as unsigned: 2^63 and above cannot fit and are refused; a
  // float such as 3.0 reaches the last branch and is refused too.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) throw BadArgument(argumentError(command_, key));
    n = static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    n = v.get<std::int64_t>();
  } else {
    throw BadArgument(argumentError(command_, key));
  }
  // Both bounds are inclusive: with min 0 and max 10, 10 passes and 11 throws.
  if (n < min || n > max) throw BadArgument(argumentError(command_, key));
  return n;
}

void CommandTable::add(std::string name, Execution execution, CommandHandler handler) {
  // A second add with the same name replaces the first entry.
  entries_.insert_or_assign(std::move(name), Entry{execution, std::move(handler)});
}

bool CommandTable::contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }

Execution CommandTable::execution(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? Execution::Immediate : it->second.execution;
}

CommandOutcome CommandTable::dispatch(std::string_view name, const Json& args) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return CommandOutcome::failure("Commande inconnue : « " + std::string(name) + " »");
  try {
    return it->second.handler(CommandArgs(name, args));
  } catch (const BadArgument& e) {
    return CommandOutcome::failure(e.what());
  } catch (const std::exception& e) {
    return CommandOutcome::failure("Commande « " + std::string(name) + " » interrompue : " + e.what());
  }
}

}  // namespace talvor
