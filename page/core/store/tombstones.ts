// The tombstone list kept in meta "tombstones_sync": one entry per table|id, in the order keys
// first entered it, at most 2000 (the oldest fall out).
import { db } from '../db';
import { cleTombstone, type Tombstone } from './fiche';
import { DonneesRefusees, LONGUEUR_MAX_ID } from './validation';
import { fermerLotOuvert } from './lotOuvert';

export const CLE_TOMBSTONES = 'tombstones_sync';
export const FENETRE_TOMBSTONES = 2000;

function texteBorne(v: unknown, max: number, vide = false): v is string {
  return typeof v === 'string' && v.length <= max && (vide || v.length > 0);
}

export function estTombstone(v: unknown): v is Tombstone {
  if (typeof v !== 'object' || v === null) return false;
  const t = v as Record<string, unknown>;
  return (
    texteBorne(t.table, LONGUEUR_MAX_ID) &&
    texteBorne(t.id, LONGUEUR_MAX_ID) &&
    texteBorne(t.deleted_at, 64, true) &&
    texteBorne(t.deleted_by, LONGUEUR_MAX_ID, true)
  );
}

/** Splits an incoming list into well-formed tombstones and the number of entries skipped. */
export function trierTombstones(entrants: unknown): { valides: Tombstone[]; ignores: number } {
  if (!Array.isArray(entrants)) throw new DonneesRefusees('Liste de suppressions illisible.');
  const valides: Tombstone[] = [];
  for (const t of entrants) {
    if (estTombstone(t)) valides.push({ table: t.table, id: t.id, deleted_at: t.deleted_at, deleted_by: t.deleted_by });
  }
  return { valides, ignores: entrants.length - valides.length };
}

/** Reads the stored list inside or outside a transaction; empty when absent or not a list. */
export async function lireTombstones(): Promise<Tombstone[]> {
  const ligne = await db.meta.get(CLE_TOMBSTONES);
  return Array.isArray(ligne?.valeur) ? (ligne.valeur as unknown[]).filter(estTombstone) : [];
}

export async function ecrireTombstones(liste: readonly Tombstone[]): Promise<Tombstone[]> {
  const gardee = liste.slice(-FENETRE_TOMBSTONES);
  await db.meta.put({ cle: CLE_TOMBSTONES, valeur: gardee });
  return gardee;
}

/** Stored list overlaid by `entrants`: a known key is replaced in place, a new one goes last. */
export function fusionListes(stockee: readonly Tombstone[], entrants: readonly Tombstone[]): Tombstone[] {
  const parCle = new Map<string, Tombstone>();
  for (const t of stockee) parCle.set(cleTombstone(t), t);
  for (const t of entrants) parCle.set(cleTombstone(t), t);
  return [...parCle.values()];
}

/** Merges a received list into the stored one and returns the new list. Malformed entries are skipped. */
export async function fusionnerTombstones(entrants: unknown): Promise<Tombstone[]> {
  const { valides } = trierTombstones(entrants);
  fermerLotOuvert();
  return db.transaction('rw', db.meta, async () => ecrireTombstones(fusionListes(await lireTombstones(), valides)));
}

/**
 * Whether a deletion wins over a version of the record: unless that version was saved after the
 * deletion, it stays deleted. One rule for both directions of an exchange, so that two devices
 * end with the same answer: a copy older than the deletion never brings the record back, and a
 * deletion never erases what was written after it.
 */
export function suppressionPrevaut(modifieLe: unknown, tombstone: Tombstone): boolean {
  const modifie = Date.parse(String(modifieLe ?? ''));
  const supprime = Date.parse(tombstone.deleted_at);
  return !(modifie > supprime);
}
