// Lone UTF-16 surrogates in a JSON text already written (the relay's snapshot parts: cheaper than
// walking the values again; ./substituts.ts repairs values). A record may hold half of a surrogate pair
// (a cut emoji, a package or backup from elsewhere); JSON.stringify writes it as a "\udXXX" escape,
// which the sharing server's strict reader refuses, and with it the whole snapshot. Each lone half
// becomes U+FFFD, as a UTF-8 decoder shows it; whole pairs are written as they are and stay.

const REMPLACEMENT = '\uFFFD';
// Written by JSON.stringify only for a lone half (whole pairs are not escaped); `\\` is matched too
// so that an escaped backslash followed by "ud8…" is never taken for an escape.
const ECHAPPEMENT = /\\(\\|u[dD][89a-fA-F][0-9a-fA-F]{2})/g;
const INDICE = /\\u[dD][89a-fA-F]/;

/** A JSON text as JSON.stringify writes it, with every lone-surrogate escape replaced by U+FFFD. */
export function reparerTexteJson(json: string): string {
  if (!INDICE.test(json)) return json;
  return json.replace(ECHAPPEMENT, (tout: string, suite: string) => (suite === '\\' ? tout : REMPLACEMENT));
}
