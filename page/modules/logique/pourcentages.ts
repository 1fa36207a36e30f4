const MINIMUM = 10;

/** Shares of a row's width (integers summing to 100 whenever the minimum allows it) from field weights. */
export function repartirPourcentages(poids: readonly number[]): number[] {
  const n = poids.length;
  if (n === 0) return [];
  if (n === 1) return [100];
  const somme = poids.reduce((s, p) => s + p, 0);
  if (somme === 0) {
    const part = Math.floor(100 / n);
    return poids.map((_, i) => (i === 0 ? 100 - part * (n - 1) : part));
  }
  if (somme === 100) return [...poids];

  const exactes = poids.map((p) => (p / somme) * 100);
  const parts = exactes.map((e) => Math.max(MINIMUM, Math.floor(e)));
  let reste = 100 - parts.reduce((s, p) => s + p, 0);

  if (reste > 0) {
    const ordre = poids
      .map((p, i) => ({ i, fraction: exactes[i] - Math.floor(exactes[i]), p }))
      .sort((a, b) => b.fraction - a.fraction || b.p - a.p || a.i - b.i);
    for (let k = 0; reste > 0; k = (k + 1) % n, reste--) parts[ordre[k].i]++;
  } else if (reste < 0) {
    let exces = -reste;
    for (let passe = 0; passe < 4 && exces > 0; passe++) {
      const ordre = parts.map((p, i) => ({ i, p })).sort((a, b) => b.p - a.p || a.i - b.i);
      for (const { i } of ordre) {
        if (exces === 0) break;
        if (parts[i] > MINIMUM) {
          parts[i]--;
          exces--;
        }
      }
    }
  }
  return parts;
}
