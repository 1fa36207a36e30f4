/*
 * Simulates one collaborator writing over HTTP: `tenter` makes a single attempt on a fresh
 * connection and sorts the outcome, and `collaborer` builds each upsert and retries it through
 * `tenter`. The op_uuid and request bytes are fixed before the first attempt, so every retry
 * resends the same change. Each change ends as one `Envoi`, holding either the parsed answer or
 * only the refused and cut counts.
 */
#include "sharing/tests/socket/collaborateur_simule.hpp"

#include <cerrno>
#include <system_error>
#include <thread>

#include "sharing/tests/socket/instantane_essai.hpp"

namespace talvor::partage::essai {

Tentative tenter(std::uint16_t port, const std::string& requete, std::chrono::milliseconds delai) {
  Tentative t;
  try {
    ConnexionTcp c(port);
    // A failed write leaves the default issue, Coupee.
    if (!c.envoyer(requete)) return t;
    t.reponse = analyserReponse(c.lireJusquaFermeture(delai));
    // Bytes that end in a reset or a timeout stay Coupee, even if they parse.
    if (t.reponse.statut != 0 && t.reponse.fin == FinLecture::Fermee) t.issue = Issue::Reponse;
  } catch (const std::system_error& e) {
    // Only a refused connect is Refusee; any other system error counts as a cut.
    t.issue = e.code().value() == ECONNREFUSED ? Issue::Refusee : Issue::Coupee;
  }
  return t;
}

std::vector<Envoi> collaborer(int numero, const std::string& jeton, int nombre, const std::atomic<std::uint16_t>& port,
                              bool persister, std::chrono::milliseconds patience, std::atomic<int>* acceptes) {
  std::vector<Envoi> envois;
  envois.reserve(static_cast<std::size_t>(nombre));
  for (int i = 0; i < nombre; ++i) {
    Envoi e;
    e.opUuid = nouvelUuid();
    e.table = kTables[static_cast<std::size_t>(i + numero) % kTables.size()];
    // Even steps create a record, odd steps change the one just created.
    e.id = "c" + std::to_string(numero) + "-" + std::to_string(i - i % 2);
    Json fiche = enregistrementEssai(e.table, e.id);
    fiche.erase("version_enregistrement");
    fiche["observations"] = "Saisie " + std::to_string(i) + " de l'appareil " + std::to_string(numero);
    const std::string requete =
        requeteHttp("POST", "/api/wifi/mutate", upsert(e.table, fiche, e.opUuid).dump(), {entetePorteur(jeton)});

    // The deadline is set once per change, so `patience` covers all its retries.
    auto limite = std::chrono::steady_clock::now() + patience;
    while (true) {
      // Re-reading the port on each try lets a server restarted on another port still be reached.
      Tentative t = tenter(port.load(), requete, std::chrono::seconds(15));
      if (t.issue == Issue::Reponse) {
        e.statut = t.reponse.statut;
        Json j = t.reponse.json();
        if (!j.is_object()) {
          e.erreur = t.reponse.corps.substr(0, 200);
        } else {
          e.idempotent = j.value("idempotent", false);
          if (j.contains("revision") && j["revision"].is_number_unsigned())
            e.revision = j["revision"].get<std::uint64_t>();
          e.erreur = j.value("erreur", "");
        }
        // Only a 200 is counted as accepted.
        if (e.statut == 200 && acceptes != nullptr) ++*acceptes;
        break;
      }
      (t.issue == Issue::Refusee ? e.refus : e.coupures)++;
      // Without `persister`, one failed attempt ends the change with statut 0.
      if (!persister || std::chrono::steady_clock::now() > limite) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    envois.push_back(std::move(e));
  }
  return envois;
}

}  // namespace talvor::partage::essai
