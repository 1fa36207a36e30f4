// Rules of the first-start screen that do not need the screen itself.
import { MESSAGES_INITIALISATION } from '../../core/comptes/messages';

/** The first refusal of the form, or null when it may be submitted. */
export function erreurInitialisation(identifiant: string, pin: string): string | null {
  if (identifiant.trim() === '') return MESSAGES_INITIALISATION.identifiantManquant;
  if (!/^\d{6}$/.test(pin)) return MESSAGES_INITIALISATION.pinInvalide;
  return null;
}

export const chiffresSeulement = (v: string, max = 6): string => v.replace(/\D/g, '').slice(0, max);
