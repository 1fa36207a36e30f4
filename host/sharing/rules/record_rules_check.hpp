// A collaborator's record checked against the page store's own rules (record_rules.hpp, generated
// from the page's rule list), so that the server never accepts what the owner's store refuses.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sharing/json_fields.hpp"
#include "sharing/rules/record_rules.hpp"

namespace talvor::partage {

// True for the tables a collaborator's change may write (the module tables).
bool tableCollaborateur(std::string_view table);

// The store's message for a record it would refuse, or nullopt when it takes it. `champsAjoutes`:
// fields the store will add when it writes the record, counted so that the stored record still
// meets the rules when a collaborator sends it back.
std::optional<std::string> defautFiche(const Json& fiche, std::size_t champsAjoutes = 0);

// The size the budgets count: field names and text values by their UTF-16 length, any other
// value as a fixed amount. Not an object: 0.
std::size_t tailleFiche(const Json& fiche);
// Sum of tailleFiche over a table's elements.
std::size_t tailleTable(const Json& tableau);

}  // namespace talvor::partage
