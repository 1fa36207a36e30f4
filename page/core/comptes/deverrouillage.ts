// Unlocking the device with an account's six-digit PIN.
import { db } from '../db';
import type { Compte } from './compte';
import { empreintesEgales, hacherSecret } from './hachage';
import { compteDeIdentifiant, normaliserIdentifiant } from './identifiant';
import { MESSAGES_DEVERROUILLAGE as M } from './messages';
import { ecrireSessionUid } from './session';

export type ResultatDeverrouillage =
  | { ok: true; compte: Compte }
  /** `pinErrone`: the PIN was checked and is wrong; the screen empties it and shows the error state. */
  | { ok: false; message: string; pinErrone: boolean };

/**
 * Checks, in this order: an identifier, a six-digit PIN, an account of that identifier (without
 * case, active or not), that it is active, then the PIN's digest. On success the account id becomes
 * the session. There is no limit on attempts. Never throws.
 */
export async function deverrouiller(identifiantSaisi: string, pin: string): Promise<ResultatDeverrouillage> {
  const identifiant = normaliserIdentifiant(identifiantSaisi);
  if (!identifiant) return { ok: false, message: M.identifiantManquant, pinErrone: false };
  if (typeof pin !== 'string' || !/^\d{6}$/.test(pin)) return { ok: false, message: M.pinInvalide, pinErrone: false };
  try {
    const comptes = await db.comptes.toArray();
    const compte = comptes.find((c) => compteDeIdentifiant(c, identifiant));
    if (!compte) return { ok: false, message: M.introuvable, pinErrone: false };
    if (compte.actif !== true) return { ok: false, message: M.revoque, pinErrone: false };
    const empreinte = await hacherSecret(pin, compte.sel_hex);
    if (!empreintesEgales(empreinte, compte.pin_hash_hex)) return { ok: false, message: M.pinIncorrect, pinErrone: true };
    ecrireSessionUid(compte.id);
    return { ok: true, compte };
  } catch (e) {
    return { ok: false, message: `Vérification impossible : ${e instanceof Error ? e.message : String(e)}`, pinErrone: false };
  }
}
