// Checks on what reaches the store from forms, files, packages and the network: a refused input
// is reported in French before anything is written.
import { estTableModule } from '../db';
import { LONGUEUR_MAX_CLE, LONGUEUR_MAX_ID, LONGUEUR_MAX_TEXTE, NOMBRE_MAX_CHAMPS } from './reglesFiche';

export { LONGUEUR_MAX_CLE, LONGUEUR_MAX_ID, LONGUEUR_MAX_TEXTE, NOMBRE_MAX_CHAMPS };

/** Input refused by the store; its message is shown as it stands. */
export class DonneesRefusees extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'DonneesRefusees';
  }
}

export function estObjetSimple(v: unknown): v is Record<string, unknown> {
  if (typeof v !== 'object' || v === null || Array.isArray(v)) return false;
  const proto = Object.getPrototypeOf(v);
  return proto === Object.prototype || proto === null;
}

export function verifierTable(table: unknown): asserts table is string {
  if (!estTableModule(table)) {
    const nom = typeof table === 'string' ? table.slice(0, 60) : typeof table;
    throw new DonneesRefusees(`Table inconnue : ${nom}.`);
  }
}

/** An identifier given as text or number, as text; "" when absent or empty. Refuses other types. */
export function identifiantTexte(valeur: unknown, quoi: string): string {
  if (valeur === undefined || valeur === null) return '';
  if (typeof valeur === 'number' && Number.isFinite(valeur)) return String(valeur);
  if (typeof valeur !== 'string') throw new DonneesRefusees(`Fiche refusée : ${quoi} invalide.`);
  if (valeur.length > LONGUEUR_MAX_ID) throw new DonneesRefusees(`Fiche refusée : ${quoi} trop long.`);
  return valeur;
}

/** Why a set of record values cannot be stored, or null when it can. */
export function defautValeurs(valeurs: unknown): string | null {
  if (!estObjetSimple(valeurs)) return 'Fiche refusée : les valeurs ne forment pas un objet.';
  const cles = Object.keys(valeurs);
  if (cles.length > NOMBRE_MAX_CHAMPS) return `Fiche refusée : trop de champs (${NOMBRE_MAX_CHAMPS} au plus).`;
  for (const cle of cles) {
    if (cle.length === 0 || cle.length > LONGUEUR_MAX_CLE || cle === '__proto__') {
      return `Fiche refusée : nom de champ invalide (${LONGUEUR_MAX_CLE} caractères au plus).`;
    }
    const v = valeurs[cle];
    if (typeof v === 'string') {
      if (v.length > LONGUEUR_MAX_TEXTE) {
        return `Fiche refusée : le champ « ${cle} » dépasse ${LONGUEUR_MAX_TEXTE} caractères.`;
      }
    } else if (typeof v === 'number') {
      if (!Number.isFinite(v)) return `Fiche refusée : le champ « ${cle} » n'est pas un nombre valide.`;
    } else if (v !== null && v !== undefined && typeof v !== 'boolean') {
      return `Fiche refusée : le champ « ${cle} » n'a pas un type accepté.`;
    }
  }
  return null;
}

export function verifierValeurs(valeurs: unknown): asserts valeurs is Record<string, unknown> {
  const defaut = defautValeurs(valeurs);
  if (defaut) throw new DonneesRefusees(defaut);
}

/** A stored record as read from a backup: acceptable values and a non-empty text `id`. */
export function estFicheStockable(v: unknown): v is Record<string, unknown> & { id: string } {
  return (
    defautValeurs(v) === null &&
    typeof (v as Record<string, unknown>).id === 'string' &&
    ((v as Record<string, unknown>).id as string).length > 0 &&
    ((v as Record<string, unknown>).id as string).length <= LONGUEUR_MAX_ID
  );
}

/** The user written in the journal: a text of reasonable length (a relayed change names its sender). */
export function verifierUtilisateur(utilisateur: unknown): asserts utilisateur is string {
  if (typeof utilisateur !== 'string' || utilisateur.length > LONGUEUR_MAX_ID) {
    throw new DonneesRefusees('Opération refusée : utilisateur invalide.');
  }
}
