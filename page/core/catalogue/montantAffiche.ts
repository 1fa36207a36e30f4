// Money display used by the catalogue's field display: integral amount, digits grouped by
// three with ordinary spaces, then the currency label ("18 500 FCFA", "-2 500 FCFA").
import { grouperMilliers } from './saisieNumerique';

export function montantAffiche(montant: unknown, devise = 'FCFA'): string {
  const n = typeof montant === 'number' ? montant : Number(montant);
  const arrondi = Number.isFinite(n) ? Math.round(n) : 0;
  const entier = arrondi === 0 ? 0 : arrondi; // no "-0"
  return `${grouperMilliers(String(entier))} ${devise}`;
}
