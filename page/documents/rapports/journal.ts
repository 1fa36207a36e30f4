// The audit journal document: the entries shown on the journal screen, newest first.
import type { EntreeJournal } from '../../core/journal/entree';
import { dateDuJour } from '../../core/dates';
import type { Structure } from '../../core/structure';
import type { OptionsDocument } from '../types';

export interface ParametresJournal {
  /** The entries listed on the screen, in their order. */
  entrees: readonly EntreeJournal[];
  /** The last integrity-check message shown on the screen, if any. */
  dernierControle?: string;
  structure: Structure;
  maintenant?: Date;
}

export function documentJournal(p: ParametresJournal): OptionsDocument {
  const controle = String(p.dernierControle ?? '').trim();
  return {
    titre: "Journal d'audit chaîné SHA-256",
    sousTitre: controle !== '' ? controle : `${p.entrees.length} opération(s) horodatées et scellées`,
    reference: 'AUD-VXQ',
    dateDocument: dateDuJour(p.maintenant),
    structure: p.structure,
    orientation: 'landscape',
    entetes: ['Horodatage UTC', 'Utilisateur', 'Action', 'Cible', 'Empreinte SHA-256'],
    alignements: ['left', 'left', 'left', 'left', 'left'],
    lignes: p.entrees.map((e) => [
      String(e.horodatage ?? '').replace('T', ' ').slice(0, 19),
      String(e.utilisateur ?? ''),
      String(e.action ?? ''),
      String(e.cible ?? ''),
      String(e.hash_courant ?? '').slice(0, 16),
    ]),
    signable: true,
  };
}
