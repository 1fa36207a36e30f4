// Money display: amounts are integral in the organisation's currency, digits grouped by three.

/** Reads an amount leniently: numbers as they are, numeric texts converted, anything else 0. */
export function lireNombre(valeur: unknown): number {
  if (typeof valeur === 'number') return Number.isFinite(valeur) ? valeur : 0;
  if (typeof valeur === 'bigint') return Number(valeur);
  if (typeof valeur === 'string') {
    const texte = valeur.trim();
    if (texte === '') return 0;
    const n = Number(texte);
    return Number.isFinite(n) ? n : 0;
  }
  return 0;
}

/** Groups the digits of a non-negative integer by three from the right, with ordinary spaces. */
export function grouperChiffres(entier: number): string {
  // BigInt keeps every digit of large integers, where String() would switch to exponent form.
  const chiffres = BigInt(Math.abs(Math.trunc(entier))).toString();
  return chiffres.replace(/\B(?=(\d{3})+(?!\d))/g, ' ');
}

/** 18500 → "18 500 FCFA"; -2500.4 → "-2 500 FCFA"; "" → "0 FCFA". Halves round upwards. */
export function formaterMontant(montant: unknown, devise = 'FCFA'): string {
  const arrondi = Math.round(lireNombre(montant));
  const signe = arrondi < 0 ? '-' : '';
  return `${signe}${grouperChiffres(arrondi)} ${devise}`;
}
