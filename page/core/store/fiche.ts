// The record envelope carried by every business record, and the deletion tombstone.

export interface Enveloppe {
  id: string;
  op_uuid: string;
  version_enregistrement: number;
  cree_le: string;
  modifie_le: string;
  est_exemple: boolean;
  est_formation: boolean;
}

/** A business record: the envelope plus the values of its module's fields, keyed by field key. */
export type Fiche = Enveloppe & Record<string, unknown>;

/** Keys of the envelope; screens comparing two versions of a record leave them out. */
export const champsEnveloppe: readonly string[] = [
  'id',
  'op_uuid',
  'cree_le',
  'modifie_le',
  'version_enregistrement',
  'est_exemple',
  'est_formation',
];

/** A deletion remembered for synchronisation. */
export interface Tombstone {
  table: string;
  id: string;
  deleted_at: string;
  deleted_by: string;
}

export function cleTombstone(t: { table: string; id: string }): string {
  return `${t.table}|${t.id}`;
}
