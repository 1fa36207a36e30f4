// Files leave the page as Base64 text (the host's save command and the browser download both take it).

const TRANCHE = 0x8000;

/** Bytes → Base64, built in slices so that large files do not overflow the call stack. */
export function octetsVersBase64(octets: Uint8Array): string {
  const morceaux: string[] = [];
  for (let i = 0; i < octets.length; i += TRANCHE) {
    morceaux.push(String.fromCharCode.apply(null, Array.from(octets.subarray(i, i + TRANCHE))));
  }
  return btoa(morceaux.join(''));
}

/** The UTF-8 bytes of a text, as Base64. */
export function texteVersBase64(texte: string): string {
  return octetsVersBase64(new TextEncoder().encode(texte));
}
