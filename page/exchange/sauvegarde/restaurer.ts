// Restore: file text and passphrase → the module tables replaced, all at once or not at all. The
// file is read and decrypted in the backup worker; the store is written here, slice by slice.
import { DonneesRefusees, restaurerTables, type ResultatRestauration } from '../../core/store';
import { ErreurSauvegarde } from './erreur';
import { annoncerEtape, type OptionsOperation } from './etapes';
import { demarrerTravail } from './travailleur';
import {
  LONGUEUR_MIN_PHRASE,
  MESSAGE_CONTENU_INUTILISABLE,
  MESSAGE_PHRASE_COURTE,
  MESSAGE_PHRASE_OU_FICHIER,
  messageEcritureRefusee,
  messageSauvegardeRestauree,
} from './messages';

export type ResultatRestaurationSauvegarde =
  | { ok: true; message: string; resultat: ResultatRestauration }
  | { ok: false; message: string };

function detail(e: unknown): string {
  return e instanceof Error ? e.message || e.name : String(e);
}

/**
 * Checks, decrypts and restores a backup file's text. Never throws; on refusal nothing in the
 * store has changed and the message says why: passphrase too short, file malformed, passphrase
 * wrong or bytes altered, content unusable, or the store refusing to write. The restored identity
 * is taken into use by the store; the caller recounts the dashboard.
 */
export async function restaurerSauvegarde(
  texteFichier: string,
  phrase: string,
  utilisateur: string,
  options: OptionsOperation = {},
): Promise<ResultatRestaurationSauvegarde> {
  if (typeof phrase !== 'string' || phrase.length < LONGUEUR_MIN_PHRASE) return { ok: false, message: MESSAGE_PHRASE_COURTE };
  let contenu: Record<string, unknown>;
  const travail = await demarrerTravail();
  try {
    await annoncerEtape(options, 'lecture');
    const demande = { texte: String(texteFichier ?? ''), phrase, maintenantMs: Date.now() };
    contenu = await travail.lire(demande, (e) => options.surEtape?.(e));
  } catch (e) {
    return { ok: false, message: e instanceof ErreurSauvegarde ? e.message : MESSAGE_PHRASE_OU_FICHIER };
  } finally {
    travail.fermer();
  }
  try {
    await annoncerEtape(options, 'ecriture');
    const resultat = await restaurerTables(contenu, utilisateur);
    return {
      ok: true,
      message: messageSauvegardeRestauree(resultat.tablesRestaurees, resultat.lignesRestaurees, resultat.lignesIgnorees),
      resultat,
    };
  } catch (e) {
    return { ok: false, message: e instanceof DonneesRefusees ? MESSAGE_CONTENU_INUTILISABLE : messageEcritureRefusee(detail(e)) };
  }
}
