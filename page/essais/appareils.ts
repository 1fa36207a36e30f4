// Test helper: two devices played in turn on the one test database, each keeping its own content.
import { db } from '../core/db';
import { viderBase } from './base';

export type EtatBase = Record<string, unknown[]>;

export async function etatBase(): Promise<EtatBase> {
  const etat: EtatBase = {};
  for (const t of db.tables) etat[t.name] = await t.toArray();
  return etat;
}

export async function chargerEtat(etat: EtatBase): Promise<void> {
  await viderBase();
  for (const t of db.tables) if (etat[t.name]?.length) await t.bulkPut(etat[t.name] as never[]);
}
