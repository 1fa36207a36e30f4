/*
 * Builds the script injected into the page and reads the messages it sends back. scriptPont fills
 * the template with the channel name and a secret from nouveauJetonPont. lireMessagePont later
 * accepts only messages that carry that same secret, compared in constant time, and returns their
 * command and arguments.
 */
#include "bridge_protocol.hpp"

#include "app_identity.hpp"
#include "platform/random.hpp"
#include "text/constant_time.hpp"

namespace talvor {

namespace {

// Runs once per document, before any page script. Everything it calls later was taken here, so
// page code that replaces globals or prototypes afterwards (JSON, Promise.prototype.then,
// Object.prototype.toJSON...) never sees the secret: the message is assembled as a string by
// concatenation, and the only page object handed to JSON.stringify is the page's own `args`.
constexpr std::string_view kModeleScript = R"JS((() => {
  'use strict';
  if (window.top !== window || location.protocol !== 'talvor:' || location.host !== 'app') return;
  const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.@CANAL@;
  if (!canal) return;
  const appliquer = Reflect.apply;
  const envoyer = appliquer(Function.prototype.bind, canal.postMessage, [canal]);
  const alors = Promise.prototype.then, rejeter = Promise.reject.bind(Promise);
  const enTexte = JSON.stringify, lireTexte = JSON.parse, enChaine = String, Erreur = Error;
  const geler = Object.freeze, definir = Object.defineProperty;
  const jeton = '@JETON@';
  const enErreur = (e) => new Erreur(typeof e === 'string' ? e : (e && e.message) || enChaine(e));
  const invoquer = (commande, args) => {
    let message;
    try {
      const corps = enTexte(args === undefined || args === null ? {} : args);
      if (typeof corps !== 'string') throw new Erreur('Arguments invalides');
      message = '{"jeton":"' + jeton + '","commande":' + enTexte(enChaine(commande)) + ',"args":' + corps + '}';
    } catch (e) {
      return rejeter(enErreur(e));
    }
    return appliquer(alors, envoyer(message), [(texte) => lireTexte(texte), (e) => { throw enErreur(e); }]);
  };
  definir(window, 'talvorHote', {
    value: geler({ invoquer }),
    writable: false, enumerable: false, configurable: false,
  });
})();
)JS";

void remplacer(std::string& s, std::string_view motif, std::string_view valeur) {
  // The search resumes after the inserted value, so a value that contains the motif is not
  // replaced again and the loop ends.
  for (auto pos = s.find(motif); pos != std::string::npos; pos = s.find(motif, pos + valeur.size()))
    s.replace(pos, motif.size(), valeur);
}

}  // namespace

bool estOrigineApplication(std::string_view uri) {
  const std::string origine(kOrigineAssets);
  return uri == origine || uri.starts_with(origine + "/");
}

std::string scriptPont(std::string_view jeton) {
  std::string script(kModeleScript);
  remplacer(script, "@CANAL@", kCanalPont);
  // The secret lands inside a single-quoted JavaScript string; the 64 hexadecimal characters from
  // nouveauJetonPont need no escaping there.
  remplacer(script, "@JETON@", jeton);
  return script;
}

std::optional<MessagePont> lireMessagePont(std::string_view texte, std::string_view jeton) {
  // With no secret set, every message is refused, so an empty "jeton" in a message can never
  // match.
  if (jeton.empty()) return std::nullopt;
  // The third argument turns off exceptions: malformed text yields a discarded value instead of
  // throwing.
  Json message = Json::parse(texte, nullptr, false);
  if (message.is_discarded() || !message.is_object()) return std::nullopt;
  auto j = message.find("jeton");
  if (j == message.end() || !j->is_string() || !texte::equalConstantTime(j->get_ref<const std::string&>(), jeton))
    return std::nullopt;
  auto c = message.find("commande");
  if (c == message.end() || !c->is_string()) return std::nullopt;
  auto a = message.find("args");
  // A missing "args" becomes an empty object; a present one is passed on as it is, whatever its
  // JSON type.
  return MessagePont{c->get<std::string>(), a == message.end() ? Json::object() : *a};
}

std::string nouveauJetonPont() {
  unsigned char octets[32];
  plateforme::randomBytes(octets, sizeof octets);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string jeton;
  for (unsigned char v : octets) {
    // High nibble first: the byte 0xA3 becomes "a3", so 32 bytes give 64 characters.
    jeton.push_back(kHex[v >> 4]);
    jeton.push_back(kHex[v & 0xF]);
  }
  return jeton;
}

}  // namespace talvor
