// The back request: one ordered list of rules, the first that applies wins.

export interface ContexteRetour {
  messageShell: boolean;
  effacerMessageShell(): void;
  apercuOuvert: boolean;
  fermerApercu(): void;
  /** Dispatches "talvor-back-viewer" when a viewer is on screen; true when a viewer cancelled it. */
  visionneuseAnnule(): boolean | null;
  /** Dispatches "talvor-back-cal" when a date picker is open; true when one was open. */
  calendrierFerme(): boolean;
  navigationEnAttente: boolean;
  abandonnerNavigation(): void;
  conflitAffiche: boolean;
  fermerConflits(): void;
  tiroirOuvert: boolean;
  fermerTiroirs(): void;
  /** Dispatches "talvor-back-module"; true when the module screen cancelled it. */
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
