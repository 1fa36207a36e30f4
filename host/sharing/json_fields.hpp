// Lenient reading of JSON objects received from outside: a field that is absent or of the wrong
// type reads as an empty text, as absent, or as false.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace talvor::partage {

using Json = nlohmann::json;

const Json* champ(const Json& objet, std::string_view cle);
std::string texte(const Json& objet, std::string_view cle);
// True when the field is a text equal to `valeur` (no copy: for searches over whole tables).
bool texteEgal(const Json& objet, std::string_view cle, std::string_view valeur);
bool estTexte(const Json& objet, std::string_view cle);
// True only for the JSON value true.
bool estVrai(const Json& objet, std::string_view cle);
std::optional<std::int64_t> entier(const Json& objet, std::string_view cle);
std::optional<std::uint64_t> entierPositif(const Json& objet, std::string_view cle);

// Nesting the server reads back (its files, the owner's snapshot). Deeper values would make
// serialising them recurse past a thread's stack.
inline constexpr std::size_t kProfondeurMax = 256;
// Nesting accepted in a request body: a record sent at depth 2 is stored at depth 3 in the queue
// file and at depth 4 in a snapshot, which must still read back within kProfondeurMax.
inline constexpr std::size_t kProfondeurCorps = kProfondeurMax - 3;

// True when `valeur` nests arrays and objects deeper than `limite` (the value itself counts as one).
// Walked without recursion: the value may come from a parser that had no limit.
bool imbricationDepasse(const Json& valeur, std::size_t limite);

// Parses outside text; nullopt when it is not JSON or nests deeper than kProfondeurMax.
std::optional<Json> lireJson(std::string_view texte);
// A request body: nullopt when it is not JSON or nests deeper than kProfondeurCorps.
std::optional<Json> lireCorps(std::string_view texte);
// Same, with the parser's message on failure.
std::optional<Json> lireJson(std::string_view texte, std::string& erreur);

}  // namespace talvor::partage
