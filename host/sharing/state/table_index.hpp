// Where a record or a deletion marker is, without scanning: the first position of each `id` in
// every table of the server's map, and how many markers each table and id have. Kept in step by
// the code that changes the arrays; an index whose array changed behind its back (another size,
// or a position that no longer holds its id) is rebuilt from the array, so it is never trusted
// blindly.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "sharing/json_fields.hpp"

namespace talvor::partage {

class IndexTables {
 public:
  // The first element of `tableau` (the array under `table`) whose `id` text is `id`; elements
  // without a text `id` count as "".
  std::optional<std::size_t> chercher(const std::string& table, const Json& tableau, std::string_view id);
  // `tableau` just got one element appended.
  void ajoute(const std::string& table, const Json& tableau);
  // Elements of `table` were removed or the array replaced: rebuilt on the next search.
  void oublierTable(const std::string& table) { tables_.erase(table); }
  // The whole map was replaced.
  void oublierTout() { tables_.clear(); }

 private:
  static constexpr std::size_t kInconnue = std::numeric_limits<std::size_t>::max();
  struct Table {
    std::unordered_map<std::string, std::size_t> positions;
    std::size_t taille = kInconnue;
  };
  static void reconstruire(Table& index, const Json& tableau);
  std::unordered_map<std::string, Table> tables_;
};

class IndexMarqueurs {
 public:
  // False when no marker of `tombstones` has this `table` and `id` (the scan can be skipped).
  bool peutContenir(const Json& tombstones, std::string_view table, std::string_view id);
  // Every marker of this table and id was just removed from `tombstones`.
  void retires(const Json& tombstones, std::string_view table, std::string_view id);
  // One marker of this table and id was just appended to `tombstones`.
  void ajoute(const Json& tombstones, std::string_view table, std::string_view id);
  // The list was replaced.
  void oublier() { taille_ = kInconnue; }

 private:
  static constexpr std::size_t kInconnue = std::numeric_limits<std::size_t>::max();
  static std::string cle(std::string_view table, std::string_view id);
  void suivre(const Json& tombstones);
  std::unordered_map<std::string, std::size_t> nombre_;
  std::size_t taille_ = kInconnue;
};

}  // namespace talvor::partage
