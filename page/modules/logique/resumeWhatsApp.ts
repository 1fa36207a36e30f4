import { type ChampVue, texteValeur } from './types';

export type FormateurValeur<C extends ChampVue> = (champ: C, valeur: unknown) => string;

const libelleCourt = (libelle: string): string => libelle.replace(/\([^)]*\)/g, ' ').replace(/\s+/g, ' ').trim();

/** Plain-text summary of a record for a WhatsApp message: bold heading, then one line per filled field. */
export function resumeWhatsApp<C extends ChampVue>(
  nomOrganisme: string,
  objetCentral: string,
  champs: readonly C[],
  fiche: Record<string, unknown>,
  formater: FormateurValeur<C>,
  estMonetaire: (champ: C) => boolean,
): string {
  const lignes = [`*${nomOrganisme} — ${objetCentral}*`];
  for (const champ of champs) {
    const v = fiche[champ.cle];
    if (!estMonetaire(champ) && !texteValeur(v).trim()) continue;
    lignes.push(`- ${libelleCourt(champ.libelle)} : ${formater(champ, v)}`);
  }
  return lignes.join('\n');
}
