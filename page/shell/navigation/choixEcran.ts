// Which of the entry screens or the workspace the root shows; evaluated on every render, first match wins.

export type EcranRacine = 'chargement' | 'connexion-collaborateur' | 'initialisation' | 'verrouillage' | 'espace';

export interface EtatChoix {
  pret: boolean;
  modeCollaborateur: boolean;
  compteConnecte: boolean;
  nombreComptes: number;
  verrouille: boolean;
}

export function choisirEcranRacine(etat: EtatChoix): EcranRacine {
  if (!etat.pret) return 'chargement';
  if (etat.modeCollaborateur) return etat.compteConnecte ? 'espace' : 'connexion-collaborateur';
  if (etat.nombreComptes === 0) return 'initialisation';
  if (etat.verrouille || !etat.compteConnecte) return 'verrouillage';
  return 'espace';
}
