// Bounds on what another device hands over as it stands (package records and tombstones, backup
// records, drained changes). A record dated in the year 9999 would outlive every deletion, a
// tombstone so dated would refuse every later edit, and a version the sharing server cannot count
// past would make it refuse every edit of that record from a phone.

/**
 * The sharing server's limit (2^53 − 1, the last integer a page number holds exactly): it refuses
 * a change whose base version, or whose stored version, is at or above it.
 */
export const VERSION_MAX = Number.MAX_SAFE_INTEGER;

/** How far ahead of this device's clock a received instant may stand: clocks differ, not by a day. */
export const AVANCE_MAX_MS = 24 * 60 * 60 * 1000;

/** A version (number, or numeric text as a store read would take it) at or above `VERSION_MAX`. */
export function versionHorsLimites(version: unknown): boolean {
  const n = typeof version === 'number' ? version : typeof version === 'string' && version.trim() !== '' ? Number(version) : NaN;
  return n >= VERSION_MAX;
}

/** An instant text that reads as a date more than `AVANCE_MAX_MS` after `maintenantMs`. */
export function dateDansLeFutur(instant: unknown, maintenantMs: number): boolean {
  if (typeof instant !== 'string') return false;
  const t = Date.parse(instant);
  return t > maintenantMs + AVANCE_MAX_MS;
}

/** A record whose version, creation or change instant is out of bounds. */
export function ficheHorsLimites(fiche: Readonly<Record<string, unknown>>, maintenantMs: number): boolean {
  return (
    versionHorsLimites(fiche.version_enregistrement) ||
    dateDansLeFutur(fiche.cree_le, maintenantMs) ||
    dateDansLeFutur(fiche.modifie_le, maintenantMs)
  );
}

/** A tombstone dated too far ahead. */
export function tombstoneHorsLimites(tombstone: { deleted_at?: unknown }, maintenantMs: number): boolean {
  return dateDansLeFutur(tombstone.deleted_at, maintenantMs);
}

/**
 * Why a drained change must not be written, or null. Its record's version and change instant are
 * the server's own; its creation instant is the owner's, kept by the store whatever the change
 * carries, so it is not held against the collaborator's edit.
 */
export function defautBornesMutation(mutation: unknown, maintenantMs: number): string | null {
  if (typeof mutation !== 'object' || mutation === null) return null;
  const record = (mutation as { record?: unknown }).record;
  if (typeof record !== 'object' || record === null) return null;
  const r = record as Record<string, unknown>;
  if (versionHorsLimites(r.version_enregistrement)) return MESSAGE_VERSION_HORS_LIMITES;
  if (dateDansLeFutur(r.modifie_le, maintenantMs)) return MESSAGE_DATE_FUTURE;
  return null;
}

export const MESSAGE_VERSION_HORS_LIMITES = 'Modification refusée : numéro de version hors limites.';
export const MESSAGE_DATE_FUTURE = "Modification refusée : date dans le futur (vérifiez la date de l'appareil).";
