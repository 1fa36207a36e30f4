import type { Compte } from '../../core/comptes/compte';
// Rules of the PIN lock screen that do not need the screen itself.

/** Active accounts, the owner first, then by identifier. */
export function comptesProposes(comptes: readonly Compte[]): Compte[] {
  return comptes
    .filter((c) => c.actif)
    .sort((a, b) => {
      const pa = a.role === 'proprietaire' ? 0 : 1;
      const pb = b.role === 'proprietaire' ? 0 : 1;
      return pa - pb || a.identifiant.localeCompare(b.identifiant, 'fr');
    });
}

export function ligneEtatPin(nombre: number, verification: boolean, erreur: boolean): string {
  if (verification) return 'Vérification sécurisée…';
  if (erreur) return 'Code PIN erroné — saisissez vos 6 chiffres';
  if (nombre === 0) return 'Saisissez vos 6 chiffres';
  if (nombre < 6) return `Saisie en cours : ${nombre} / 6 chiffres`;
  return '6 / 6 chiffres saisis — prêt à déverrouiller';
}
