import { enregistrerFichier } from './enregistrer';
import type { ResultatOperation } from './resultats';

/**
 * Prepares a file for sharing. On the desktop and in a browser this is a save without opening the
 * file; the title is what a system share sheet would show, and is kept for callers.
 */
export async function partagerFichier(
  nomFichier: string,
  typeMedia: string,
  contenuBase64: string,
  _titre = '',
): Promise<ResultatOperation> {
  const enregistrement = await enregistrerFichier(nomFichier, typeMedia, contenuBase64, false);
  if (!enregistrement.ok) return { ok: false, message: enregistrement.message };
  return { ok: true, message: `Fichier prêt à partager : ${enregistrement.chemin}` };
}
