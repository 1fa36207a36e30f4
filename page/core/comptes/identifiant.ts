// How an account is found by its identifier: without surrounding spaces and without case.
import type { Compte } from './compte';

/** A typed identifier in the form accounts are looked up by: trimmed, in lower case. */
export function normaliserIdentifiant(saisie: unknown): string {
  return String(saisie ?? '').trim().toLowerCase();
}

/** Whether a stored account answers to an identifier made by `normaliserIdentifiant`. */
export function compteDeIdentifiant(compte: Pick<Compte, 'identifiant'>, identifiant: string): boolean {
  return String(compte.identifiant).toLowerCase() === identifiant;
}
