// Percentiles (nearest rank) and the report's figure lines.

export function centile(valeurs: readonly number[], p: number): number {
  if (valeurs.length === 0) return Number.NaN;
  const tries = [...valeurs].sort((a, b) => a - b);
  return tries[Math.min(tries.length - 1, Math.max(0, Math.ceil((p / 100) * tries.length) - 1))];
}

const ms = (v: number) => (Number.isNaN(v) ? '—' : `${Math.round(v)} ms`);

/** "p50 … · p95 … · max … (n …)" of a series of milliseconds. */
export function resume(valeurs: readonly number[]): string {
  return `p50 ${ms(centile(valeurs, 50))} · p95 ${ms(centile(valeurs, 95))} · max ${ms(Math.max(...valeurs))} (n = ${valeurs.length})`;
}

export const verdict = (atteint: boolean) => (atteint ? 'objectif atteint' : 'objectif NON atteint');
