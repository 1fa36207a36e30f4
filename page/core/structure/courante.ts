// The settings the page currently shows: every screen follows them as soon as they change.
import { normaliserStructure, type Structure } from './structure';

type Abonne = (s: Structure) => void;

let courante: Structure = normaliserStructure(undefined);
const abonnes = new Set<Abonne>();

export function structureCourante(): Structure {
  return courante;
}

export function definirStructureCourante(s: Structure): void {
  courante = s;
  for (const a of [...abonnes]) a(s);
}

/** Calls `a` on every change; returns the function that stops it. */
export function abonnerStructure(a: Abonne): () => void {
  abonnes.add(a);
  return () => abonnes.delete(a);
}
