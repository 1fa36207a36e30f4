// How journal entries read on screen.

/** "2026-11-29T08:30:00.000Z" → "2026-11-29 08:30:00". */
export function horodatageAffiche(iso: string): string {
  return String(iso ?? '').replace('T', ' ').slice(0, 19);
}

export const empreinteCourte = (hash: string): string => String(hash ?? '').slice(0, 10);

export function texteVerification(r: { intact: boolean; total: number; anomalieIndex?: number }): string {
  return r.intact ? `Chaîne SHA-256 intacte (${r.total} entrées).` : `Anomalie détectée à l'index ${r.anomalieIndex ?? 0}.`;
}
