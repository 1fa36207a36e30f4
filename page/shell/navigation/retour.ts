// The back request: one ordered list of rules, the first that applies wins.

export interface ContexteRetour {
  messageShell: boolean;
  effacerMessageShell(): void;
  apercuOuvert: boolean;
  fermerApercu(): void;
  /** Null when no viewer is open, else whether the open viewer took the request. */
  visionneuseAnnule(): boolean | null;
  /** Closes an open date picker; true when one was open. */
  calendrierFerme(): boolean;
  navigationEnAttente: boolean;
  abandonnerNavigation(): void;
  conflitAffiche: boolean;
  fermerConflits(): void;
  tiroirOuvert: boolean;
  fermerTiroirs(): void;
  /** True when the module screen closed something of its own. */
  moduleAnnule(): boolean;
  depiler(): void;
}

export type RegleRetour =
  | 'message'
  | 'apercu'
  | 'visionneuse'
  | 'calendrier'
  | 'navigation'
  | 'conflit'
  | 'tiroir'
  | 'module'
  | 'pile';

export function traiterRetour(c: ContexteRetour): RegleRetour {
  if (c.messageShell) {
    c.effacerMessageShell();
    return 'message';
  }
  if (c.apercuOuvert) {
    c.fermerApercu();
    return 'apercu';
  }
  if (c.visionneuseAnnule() === true) return 'visionneuse';
  if (c.calendrierFerme()) return 'calendrier';
  if (c.navigationEnAttente) {
    c.abandonnerNavigation();
    return 'navigation';
  }
  if (c.conflitAffiche) {
    c.fermerConflits();
    return 'conflit';
  }
  if (c.tiroirOuvert) {
    c.fermerTiroirs();
    return 'tiroir';
  }
  if (c.moduleAnnule()) return 'module';
  c.depiler();
  return 'pile';
}
