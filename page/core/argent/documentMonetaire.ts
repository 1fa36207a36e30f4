// Which record documents carry the amount in words under their total.

const MOTS_MONETAIRES = [
  'contrat', 'reçu', 'recu', 'quittance', 'facture', 'vente', 'versement', 'caisse', 'encaissement',
  'paiement', 'paie', 'bulletin', 'cotisation', 'loyer', 'acompte', 'solde', 'décharge', 'decharge',
  'indemnit', 'contribution', 'honoraire', 'devis', 'commande', 'règlement', 'reglement',
];

/** True when the document's text (central object name and title) or its table name is about money. */
export function estDocumentMonetaire(texte: string, table: string): boolean {
  const source = `${String(texte ?? '').toLowerCase()} ${String(table ?? '')}`;
  return MOTS_MONETAIRES.some((mot) => source.includes(mot));
}
