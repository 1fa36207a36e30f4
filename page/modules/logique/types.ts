// What the screen's pure logic reads of the catalogue and of loaded records.

import type { Champ } from '../../core/catalogue';
import { retirerAccents } from '../../core/texte/accents';

export type ChampVue = Pick<Champ, 'cle' | 'libelle' | 'type' | 'obligatoire' | 'court' | 'options'>;


/** Text form of any stored value, as the search and the text sort see it. */
export function texteValeur(v: unknown): string {
  if (v === null || v === undefined) return '';
  if (typeof v === 'string') return v;
  if (typeof v === 'number' || typeof v === 'boolean' || typeof v === 'bigint') return String(v);
  try {
    return JSON.stringify(v) ?? '';
  } catch {
    return '';
  }
}

/** Lower case without accents: the form in which every key and label rule is tested. */
export function sansAccents(t: string): string {
  return retirerAccents(t).toLowerCase();
}
