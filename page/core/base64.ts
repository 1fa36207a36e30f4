// Files leave the page as Base64 text (the host's save command and the browser download both take it)
// and files read back arrive as Base64: one encoder and one decoder for the whole page.

const ALPHABET = new TextEncoder().encode('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/');
const EGAL = 61;

/**
 * Bytes → Base64 (RFC 4648, padded). Written byte by byte into one buffer: a backup of a few
 * thousand records is tens of megabytes, where slicing through btoa takes seconds.
 */
export function octetsVersBase64(octets: Uint8Array): string {
  const n = octets.length;
  const sortie = new Uint8Array(Math.ceil(n / 3) * 4);
  let i = 0;
  let j = 0;
  for (; i + 2 < n; i += 3) {
    const v = (octets[i] << 16) | (octets[i + 1] << 8) | octets[i + 2];
    sortie[j++] = ALPHABET[v >> 18];
    sortie[j++] = ALPHABET[(v >> 12) & 63];
    sortie[j++] = ALPHABET[(v >> 6) & 63];
    sortie[j++] = ALPHABET[v & 63];
  }
  if (i < n) {
    const v = (octets[i] << 16) | (i + 1 < n ? octets[i + 1] << 8 : 0);
    sortie[j++] = ALPHABET[v >> 18];
    sortie[j++] = ALPHABET[(v >> 12) & 63];
    sortie[j++] = i + 1 < n ? ALPHABET[(v >> 6) & 63] : EGAL;
    sortie[j++] = EGAL;
  }
  return new TextDecoder().decode(sortie);
}

/** The UTF-8 bytes of a text, as Base64. */
export function texteVersBase64(texte: string): string {
  return octetsVersBase64(new TextEncoder().encode(texte));
}

/** Base64 (whitespace allowed) → bytes; throws on a character outside the alphabet. */
export function decoderBase64(contenuBase64: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(String(contenuBase64 ?? '').replace(/[\t\n\f\r ]/g, ''));
  const octets = new Uint8Array(new ArrayBuffer(binaire.length));
  for (let i = 0; i < binaire.length; i += 1) octets[i] = binaire.charCodeAt(i);
  return octets;
}
