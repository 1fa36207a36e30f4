// What the module screen's banner says about CSV files.

export const MESSAGE_IMPORT_LECTEUR = 'Rôle Lecteur : import CSV refusé.';
export const MESSAGE_CSV_VIDE = 'Le fichier CSV ne contient aucune donnée à importer.';
export const MESSAGE_CSV_ILLISIBLE = "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";
export const MESSAGE_EXPORT_CSV_ANNULE = 'Export CSV annulé : aucun fichier enregistré.';
export const MENTION_WINDOWS_1252 = 'Fichier en encodage Windows-1252 (ANSI), converti.';

export function messageGuillemetOuvert(ligne: number): string {
  return `Impossible de lire ce fichier CSV : le guillemet ouvert à la ligne ${ligne} n'est jamais fermé.`;
}

export function messageAucuneColonne(nomModule: string): string {
  return (
    `Aucune colonne du fichier CSV ne correspond aux champs du module « ${nomModule} ». ` +
    "Vérifiez la ligne d'en-tête : libellés ou clés des champs, accents compris. Rien n'a été importé."
  );
}

export function messageExportCsv(lignes: number, enregistrement: { ok: boolean; message: string }): string {
  return enregistrement.ok ? `${lignes} ligne(s) CSV exportée(s). ${enregistrement.message}` : enregistrement.message;
}

export function messageImportCsv(importees: number, refusees: number, raison: string, windows1252: boolean): string {
  let message = `${importees} ligne(s) importée(s) depuis le fichier CSV.`;
  if (refusees > 0) message += ` ${refusees} ligne(s) refusée(s) ; première raison : ${raison}`;
  if (windows1252) message += ` ${MENTION_WINDOWS_1252}`;
  return message;
}
