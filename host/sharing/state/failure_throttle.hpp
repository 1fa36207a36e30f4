// Slows down guessing: after a few failed attempts for one key (an account, a source address),
// each further failure makes the key wait longer before an attempt is checked again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace talvor::partage {

class FreinEchecs {
 public:
  static constexpr int kEchecsLibres = 5;
  static constexpr std::int64_t kPremiereAttenteMs = 1000;   // doubled at every further failure
  static constexpr std::int64_t kAttenteMaxMs = 15 * 60000;  // also how long a key is remembered
  static constexpr std::size_t kClesMax = 4096;

  // True while `cle` must wait: its attempt is refused without being checked.
  bool freine(const std::string& cle, std::int64_t maintenant) const { return attenteMs(cle, maintenant) > 0; }
  // How long `cle` still has to wait, in milliseconds (0: its attempts are checked).
  std::int64_t attenteMs(const std::string& cle, std::int64_t maintenant) const;
  void echec(const std::string& cle, std::int64_t maintenant);
  void reussite(const std::string& cle) { suivis_.erase(cle); }

 private:
  struct Suivi {
    int echecs = 0;
    std::int64_t libreA = 0;
    std::int64_t dernier = 0;
  };
  void faireDeLaPlace(std::int64_t maintenant);
  std::unordered_map<std::string, Suivi> suivis_;
};

}  // namespace talvor::partage
