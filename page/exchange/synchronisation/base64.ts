// A text as the Base64 of its UTF-8 bytes, as the host's file saving takes it.

const TRANCHE = 0x8000;

export function texteEnBase64Utf8(texte: string): string {
  const octets = new TextEncoder().encode(texte);
  let binaire = '';
  // By slices: one call with a large file's every byte would overflow the argument list.
  for (let i = 0; i < octets.length; i += TRANCHE) binaire += String.fromCharCode(...octets.subarray(i, i + TRANCHE));
  return btoa(binaire);
}
