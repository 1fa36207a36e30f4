// The queue of pending conflicts, shared by packages and Wi-Fi; kept in memory only.
import { cleTombstone, type ConflitSync } from '../../core/store';

function cle(c: ConflitSync): string {
  return `${c.source}|${cleTombstone(c)}`;
}

/**
 * The queue with `nouveaux` appended. A record already waiting from the same source takes the
 * newer conflict in its place: importing the same package twice does not ask twice.
 */
export function ajouterConflits(file: readonly ConflitSync[], nouveaux: readonly ConflitSync[]): ConflitSync[] {
  const resultat = [...file];
  const position = new Map(resultat.map((c, i) => [cle(c), i]));
  for (const c of nouveaux) {
    const i = position.get(cle(c));
    if (i === undefined) {
      position.set(cle(c), resultat.length);
      resultat.push(c);
    } else resultat[i] = c;
  }
  return resultat;
}

/** The queue without its first conflict, once that one is settled. */
export function retirerPremier(file: readonly ConflitSync[]): ConflitSync[] {
  return file.slice(1);
}
