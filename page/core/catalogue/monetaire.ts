// Which field values are money (shown with the currency, summed in money indicators).
import type { TypeChamp } from './types';

const JAMAIS_MONETAIRE = [
  'pct', 'pourcent', 'taux', 'nb_', 'nombre_', 'quantite', 'qte', 'duree', 'mois', 'jour', 'heure',
  'age', 'note', 'score', 'km', 'kilometr', 'annee',
];

const MONETAIRE = [
  'montant', 'solde', 'total', 'verse', 'attendu', 'arriere', 'avance', 'cout', 'prix', 'valeur',
  'recette', 'charge', 'benefice', 'marge', 'reste', 'acompte', 'tarif', 'frais', 'cotisation',
  'offrande', 'dime', 'loyer', 'salaire', 'caution', 'plafond', 'contrib', 'part_proprietaire',
  'part_conducteur', 'part_chauffeur', 'part_controleur', 'penalite', 'amende',
];

export function estChampMonetaire(cle: string, type: TypeChamp | string): boolean {
  if (type === 'montant') return true;
  if (type !== 'calcule' && type !== 'entier') return false;
  const k = String(cle ?? '').toLowerCase();
  if (JAMAIS_MONETAIRE.some((m) => k.includes(m))) return false;
  return MONETAIRE.some((m) => k.includes(m));
}
