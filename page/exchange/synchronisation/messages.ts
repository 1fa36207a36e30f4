// What the package exchange tells the user.

export const MESSAGE_PAQUET_INVALIDE = 'Fichier de synchronisation invalide.';

/** The invalid-file message with the reason, so that the user knows what to fix or ask for. */
export function messagePaquetInvalide(raison: string): string {
  return `${MESSAGE_PAQUET_INVALIDE} ${raison}`;
}

export function messageExportPaquet(suppressions: number, messageHote: string): string {
  return `Paquet de synchronisation exporté (incluant ${suppressions} suppression(s)). ${messageHote}`;
}

export interface CompteursImport {
  ajoutes: number;
  remplaces: number;
  supprimes: number;
  conflits: number;
  /** Incoming records this device had deleted, left deleted. */
  ignores: number;
  /** Records and tombstones left out: dated in the future or carrying a version out of bounds. */
  refuses: number;
}

export function messageImportPaquet(c: CompteursImport): string {
  const base = `Synchronisation : ${c.ajoutes} ajouté(s), ${c.remplaces} mis à jour, ${c.supprimes} supprimé(s), ${c.conflits} conflit(s) à arbitrer.`;
  const phrases = [base];
  if (c.ignores > 0) phrases.push(`${c.ignores} fiche(s) supprimée(s) sur cet appareil non recréée(s).`);
  if (c.refuses > 0) phrases.push(`${c.refuses} élément(s) refusé(s) : date dans le futur ou version hors limites.`);
  return phrases.join(' ');
}

export function messageEchecImport(detail: string): string {
  return `Synchronisation impossible : ${detail} Aucune donnée n'a été modifiée.`;
}
