// Which group of saves still takes new ones. Every other write of the store closes it first, so
// that a save called after that write is never carried into a transaction that runs before it:
// the page's writes take effect in the order they were called.
let ouvert: object | undefined;

export function ouvrirLot(lot: object): void {
  ouvert = lot;
}

export function estOuvert(lot: object | undefined): boolean {
  return lot !== undefined && ouvert === lot;
}

export function fermerLotOuvert(): void {
  ouvert = undefined;
}
