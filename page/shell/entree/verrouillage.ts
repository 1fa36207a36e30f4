// Rules of the PIN lock screen that do not need the screen itself.

export function ligneEtatPin(nombre: number, verification: boolean, erreur: boolean): string {
  if (verification) return 'Vérification sécurisée…';
  if (erreur) return 'Code PIN erroné — saisissez vos 6 chiffres';
  if (nombre === 0) return 'Saisissez vos 6 chiffres';
  if (nombre < 6) return `Saisie en cours : ${nombre} / 6 chiffres`;
  return '6 / 6 chiffres saisis — prêt à déverrouiller';
}
