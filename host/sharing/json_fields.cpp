/*
 * Reads fields of JSON objects from outside through champ, which finds a key only when the value
 * is an object. The other accessors build on it and fall back to an empty text, false or nullopt
 * when the field is missing or has the wrong type. Parsing goes through lireJusqua, which scans
 * the raw text for nesting depth before nlohmann's parser sees it, so a deeply nested input is
 * refused without the parser recursing into it. lireJson and lireCorps differ only in the depth
 * limit they pass.
 */
#include "sharing/json_fields.hpp"

#include <utility>
#include <vector>

namespace talvor::partage {

namespace {

// Counts open brackets outside strings and returns true as soon as the count passes limite. For
// example, with limite 2, the text "[[[" fails at its third bracket, while "[\"[[[\"]" passes
// because those brackets sit inside a string.
bool tropProfond(std::string_view t, std::size_t limite) {
  std::size_t profondeur = 0;
  bool dansTexte = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (dansTexte) {
      // The backslash skips the next character, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        dansTexte = false;
    } else if (c == '"') {
      dansTexte = true;
    } else if (c == '[' || c == '{') {
      if (++profondeur > limite) return true;
    } else if ((c == ']' || c == '}') && profondeur > 0) {
      --profondeur;
    }
  }
  return false;
}

}  // namespace

const Json* champ(const Json& objet, std::string_view cle) {
  if (!objet.is_object()) return nullptr;
  auto it = objet.find(cle);
  return it == objet.end() ? nullptr : &*it;
}

std::string texte(const Json& objet, std::string_view cle) {
  const Json* v = champ(objet, cle);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

bool texteEgal(const Json& objet, std::string_view cle, std::string_view valeur) {
  const Json* v = champ(objet, cle);
  // An absent or non-text field matches only an empty valeur, the same way texte() reads such a
  // field as "".
  if (!v || !v->is_string()) return valeur.empty();
  return v->get_ref<const std::string&>() == valeur;
}

bool estTexte(const Json& objet, std::string_view cle) {
  const Json* v = champ(objet, cle);
  return v && v->is_string();
}

bool estVrai(const Json& objet, std::string_view cle) {
  const Json* v = champ(objet, cle);
  return v && v->is_boolean() && v->get<bool>();
}

std::optional<std::int64_t> entier(const Json& objet, std::string_view cle) {
  const Json* v = champ(objet, cle);
  if (!v) return std::nullopt;
  if (v->is_number_unsigned()) {
    auto u = v->get<std::uint64_t>();
    // An unsigned value above INT64_MAX cannot fit in an int64, so it reads as absent instead of
    // wrapping to a negative number.
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v->is_number_integer()) return v->get<std::int64_t>();
  return std::nullopt;
}

std::optional<std::uint64_t> entierPositif(const Json& objet, std::string_view cle) {
  const Json* v = champ(objet, cle);
  if (!v) return std::nullopt;
  if (v->is_number_unsigned()) return v->get<std::uint64_t>();
  // Negative integers and floats read as absent.
  if (v->is_number_integer() && v->get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(v->get<std::int64_t>());
  return std::nullopt;
}

bool imbricationDepasse(const Json& valeur, std::size_t limite) {
  std::vector<std::pair<const Json*, std::size_t>> aVoir;
  // Only arrays and objects are pushed, so a scalar root returns false at any limit, even 0.
  if (valeur.is_structured()) aVoir.emplace_back(&valeur, 1);
  while (!aVoir.empty()) {
    auto [v, profondeur] = aVoir.back();
    aVoir.pop_back();
    // Depth is checked when an entry is popped, so one entry past the limit is enough to stop the
    // walk.
    if (profondeur > limite) return true;
    for (const Json& enfant : *v)
      if (enfant.is_structured()) aVoir.emplace_back(&enfant, profondeur + 1);
  }
  return false;
}

namespace {
std::optional<Json> lireJusqua(std::string_view texte, std::size_t limite, std::string& erreur) {
  // The cheap text scan runs first, so the parser never sees input that is too deep.
  if (tropProfond(texte, limite)) {
    erreur = "imbrication trop profonde";
    return std::nullopt;
  }
  try {
    return Json::parse(texte);
  } catch (const Json::exception& e) {
    erreur = e.what();
    return std::nullopt;
  }
}
}  // namespace

std::optional<Json> lireJson(std::string_view texte, std::string& erreur) {
  return lireJusqua(texte, kProfondeurMax, erreur);
}

std::optional<Json> lireCorps(std::string_view texte) {
  std::string ignore;
  return lireJusqua(texte, kProfondeurCorps, ignore);
}

std::optional<Json> lireJson(std::string_view texte) {
  std::string ignore;
  return lireJson(texte, ignore);
}

}  // namespace talvor::partage
