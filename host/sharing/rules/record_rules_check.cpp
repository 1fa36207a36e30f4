/*
 * Checks a collaborator's record against the store's limits from regles and measures records for
 * the size budgets. Names and texts are measured in UTF-16 units rather than bytes.
 */
#include "sharing/rules/record_rules_check.hpp"

#include <algorithm>
#include <cmath>

#include "sharing/text.hpp"

namespace talvor::partage {

using namespace regles;

bool tableCollaborateur(std::string_view table) {
  return std::find(kTablesCollaborateur.begin(), kTablesCollaborateur.end(), table) != kTablesCollaborateur.end();
}

std::optional<std::string> defautFiche(const Json& fiche, std::size_t champsAjoutes) {
  if (!fiche.is_object()) return "Fiche refusée : les valeurs ne forment pas un objet.";
  // The fields the store will add are counted too. For example, with champsAjoutes 2, a record
  // just 1 field under kNombreMaxChamps is refused.
  if (fiche.size() + champsAjoutes > kNombreMaxChamps)
    return "Fiche refusée : trop de champs (" + std::to_string(kNombreMaxChamps) + " au plus).";
  for (const auto& [cle, valeur] : fiche.items()) {
    const std::size_t longueur = utf16Length(cle);
    // Empty names, names that are too long, and "__proto__" are refused.
    if (longueur == 0 || longueur > kLongueurMaxNomChamp || cle == "__proto__")
      return "Fiche refusée : nom de champ invalide (" + std::to_string(kLongueurMaxNomChamp) + " caractères au plus).";
    // Texts are limited in length and floats must be finite. Integers, booleans and null are taken
    // as they are, while arrays and objects are refused.
    if (valeur.is_string()) {
      if (utf16Length(valeur.get_ref<const std::string&>()) > kLongueurMaxTexte)
        return "Fiche refusée : le champ « " + cle + " » dépasse " + std::to_string(kLongueurMaxTexte) + " caractères.";
    } else if (valeur.is_number_float()) {
      if (!std::isfinite(valeur.get<double>()))
        return "Fiche refusée : le champ « " + cle + " » n'est pas un nombre valide.";
    } else if (!valeur.is_number() && !valeur.is_boolean() && !valeur.is_null()) {
      return "Fiche refusée : le champ « " + cle + " » n'a pas un type accepté.";
    }
  }
  return std::nullopt;
}

std::size_t tailleFiche(const Json& fiche) {
  if (!fiche.is_object()) return 0;
  std::size_t taille = 0;
  for (const auto& [cle, valeur] : fiche.items())
    taille +=
        utf16Length(cle) + (valeur.is_string() ? utf16Length(valeur.get_ref<const std::string&>()) : kTailleNonTexte);
  return taille;
}

std::size_t tailleTable(const Json& tableau) {
  std::size_t taille = 0;
  // A value that is not an array sizes to 0, and so does each element that is not an object.
  if (tableau.is_array())
    for (const Json& fiche : tableau) taille += tailleFiche(fiche);
  return taille;
}

}  // namespace talvor::partage
