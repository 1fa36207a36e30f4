import { sansAccents } from './types';

// Each rule: the words to look for (written without accents, matched against the status without accents,
// so "déclaré", "declaré" and "declare" all match) and the short word shown in phone badges.
const REGLES_MOT_COURT: readonly [readonly string[], string][] = [
  [['conforme', 'en regle'], 'Conforme'],
  [['acquisition'], 'Acquisition'],
  [['partiel'], 'Partiel'],
  [['reparation', 'garage', 'immobilis', 'maintenance'], 'Réparation'],
  [['declare', 'signale'], 'Déclaré'],
  [['versee', 'contribution vers'], 'Versée'],
  [['verse', 'encaisse', 'solde'], 'Versé'],
  [['clos', 'cloture', 'archive', 'resolu', 'termine'], 'Clos'],
  [['en service', 'actif', 'active', 'exploitation'], 'Actif'],
  [['attente', 'a valider', 'a prevoir'], 'En attente'],
  [['en cours', 'suivi'], 'En cours'],
  [['retard', 'impaye', 'arriere', 'echu'], 'Retard'],
  [['annule', 'rejete', 'suspendu', 'resilie'], 'Annulé'],
  [['paye', 'regle'], 'Payé'],
  [['valide', 'confirme', 'approuve'], 'Validé'],
];

// A word counts only where a word of the status begins: "En préparation" is a preparation, not a repair.
function commencerUnMot(texte: string, mot: string): boolean {
  let i = texte.indexOf(mot);
  while (i >= 0) {
    if (i === 0 || !/\p{L}/u.test(texte[i - 1])) return true;
    i = texte.indexOf(mot, i + 1);
  }
  return false;
}

/** Short word of a status for the narrow badges of the phone list. */
export function motStatutCourt(statut: unknown): string {
  const texte = (statut === null || statut === undefined ? '' : String(statut)).trim();
  if (!texte) return '—';
  const simple = sansAccents(texte);
  for (const [mots, court] of REGLES_MOT_COURT) {
    if (mots.some((m) => commencerUnMot(simple, m))) return court;
  }
  if (texte.length <= 12) return texte;
  const premier = texte.split(/[\s\-/]+/).find((m) => m.length > 0) ?? '';
  if (premier.length >= 4 && premier.length <= 12) return premier;
  return texte;
}

export type CouleurStatut = 'vert' | 'orange' | 'rouge' | 'gris' | '';

const REGLES_COULEUR: readonly [readonly string[], CouleurStatut][] = [
  // Unpaid must not fall under "pay" and show green.
  [['impay'], 'rouge'],
  [['pay', 'valid', 'term', 'actif', 'service', 'confirm', 'conform', 'vers'], 'vert'],
  [
    ['attent', 'cours', 'bas', 'planif', 'garage', 'répar', 'repar', 'partiel', 'acquis', 'déclar', 'declar', 'suivi'],
    'orange',
  ],
  [['annul', 'rejet', 'retard', 'suspend', 'impay'], 'rouge'],
  [['archiv', 'clos', 'clôtur'], 'gris'],
];

/** Colour class of a status badge; "" for a neutral badge. */
export function couleurStatut(statut: unknown): CouleurStatut {
  const texte = (statut === null || statut === undefined ? '' : String(statut)).toLowerCase();
  for (const [mots, couleur] of REGLES_COULEUR) if (mots.some((m) => texte.includes(m))) return couleur;
  return '';
}
