// Events the desktop host sends the page: dispatched on `window` by a script the host runs in the
// page (the headless sharing tool writes them as lines instead; its drivers dispatch them alike).

/** A collaborator's change was accepted by the sharing server: the owner's relay drains it now. */
export const EVENEMENT_CHANGEMENT_SERVEUR = 'talvor-changement-partage';

/** Calls `rappel` at each of the server's accepted changes; returns the function that stops. */
export function ecouterChangementsServeur(rappel: () => void): () => void {
  if (typeof window === 'undefined') return () => undefined;
  const ecouteur = () => rappel();
  window.addEventListener(EVENEMENT_CHANGEMENT_SERVEUR, ecouteur);
  return () => window.removeEventListener(EVENEMENT_CHANGEMENT_SERVEUR, ecouteur);
}
