// Random identifiers. crypto.randomUUID exists only in secure contexts; collaborator pages are
// served over plain HTTP on the local network, so a version-4 UUID is also built from
// getRandomValues, which every context has.

function hex(octets: Uint8Array): string {
  let texte = '';
  for (const o of octets) texte += o.toString(16).padStart(2, '0');
  return texte;
}

/** `n` random bytes from the platform's cryptographic generator, as lower-case hexadecimal. */
export function octetsAleatoiresHex(n: number): string {
  const octets = new Uint8Array(n);
  crypto.getRandomValues(octets);
  return hex(octets);
}

/** A random UUID (version 4) in its textual form. */
export function nouvelUuid(): string {
  if (typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  const o = new Uint8Array(16);
  crypto.getRandomValues(o);
  o[6] = (o[6] & 0x0f) | 0x40;
  o[8] = (o[8] & 0x3f) | 0x80;
  const h = hex(o);
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

/** The current instant as ISO 8601 UTC with milliseconds ("2026-11-29T08:30:00.000Z"). */
export function maintenantIso(): string {
  return new Date().toISOString();
}
