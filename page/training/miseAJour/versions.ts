// Version numbers "M.m.p" with an optional leading "v"; missing or non-numeric parts count as 0.

function parties(version: string): [number, number, number] {
  const morceaux = String(version ?? '')
    .trim()
    .replace(/^v/i, '')
    .split('.');
  const lire = (i: number): number => {
    const t = (morceaux[i] ?? '').trim();
    return /^\d+$/.test(t) ? Number(t) : 0;
  };
  return [lire(0), lire(1), lire(2)];
}

/** Negative when a < b, 0 when equal, positive when a > b; the first differing part decides. */
export function comparerVersions(a: string, b: string): number {
  const pa = parties(a);
  const pb = parties(b);
  for (let i = 0; i < 3; i += 1) if (pa[i] !== pb[i]) return pa[i] - pb[i];
  return 0;
}

export const estPlusRecente = (candidate: string, installee: string): boolean => comparerVersions(candidate, installee) > 0;
