import { type ChampVue, sansAccents } from './types';

/**
 * The three data columns of the phone list, chosen from the module's list columns: the reference first,
 * the status last, and the first money column kept in between when there is one.
 */
export function colonnesTelephone<C extends ChampVue>(
  colonnes: readonly string[],
  champs: readonly C[],
  estMonetaire: (champ: C) => boolean,
): C[] {
  const parCle = new Map(champs.map((c) => [c.cle, c] as const));
  const liste = colonnes.map((k) => parCle.get(k)).filter((c): c is C => c !== undefined);
  if (liste.length === 0) return [];
  const premiere = liste[0];
  const statut = liste.find((c) => c.type === 'statut');
  const monetaire = liste.slice(1).find((c) => estMonetaire(c) && c !== statut);
  const limite = statut ? 2 : 3;

  const prises: C[] = [premiere];
  for (const c of liste.slice(1)) {
    if (prises.length >= limite) break;
    if (c === statut || c === monetaire || prises.includes(c)) continue;
    prises.push(c);
  }
  if (monetaire && !prises.includes(monetaire)) {
    if (prises.length < limite) prises.push(monetaire);
    else if (prises.length >= 2) prises[prises.length - 1] = monetaire;
    else prises.push(monetaire);
  }
  if (statut && !prises.includes(statut)) prises.push(statut);
  return prises;
}

const sansParentheses = (t: string): string => t.replace(/\([^)]*\)/g, ' ').replace(/\s+/g, ' ').trim();

/** Short heading of a phone list column. */
export function enteteCourt(champ: ChampVue): string {
  if (champ.type === 'statut') return 'Statut';
  const libelle = (champ.libelle ?? '').trim();
  const simple = sansAccents(libelle);
  if (['n°', 'ref.', 'reference', 'numero'].some((d) => simple.startsWith(d))) return 'Réf.';
  if (simple.startsWith('date')) return 'Date';
  if (simple.startsWith('montant') || simple.startsWith('total')) return 'Montant';
  const net = sansParentheses(libelle);
  if (net.length <= 12) return net;
  const premier = net.split(' ')[0] ?? '';
  if (premier.length >= 3 && premier.length <= 12) return premier;
  return libelle;
}

export type AlignementColonne = 'gauche' | 'centre' | 'droite';

export function alignementTelephone(champ: ChampVue, monetaire: boolean): AlignementColonne {
  if (monetaire) return 'droite';
  if (champ.type === 'statut' || champ.type === 'date') return 'centre';
  return 'gauche';
}
