// Browser-storage keys of the local sign-in: the session (survives a reload, not a restart) and
// the first-start form in progress (never its PIN).

export const CLE_SESSION = 'talvor-session-uid';
export const CLE_BROUILLON_ASSISTANT = 'talvor-assistant-draft-v1';

function stockage(genre: 'sessionStorage' | 'localStorage'): Storage | null {
  try {
    return globalThis[genre] ?? null;
  } catch {
    return null; // storage refused by the browser: behave as if empty
  }
}

export function lireSessionUid(): string | null {
  try {
    return stockage('sessionStorage')?.getItem(CLE_SESSION) ?? null;
  } catch {
    return null;
  }
}

export function ecrireSessionUid(id: string): void {
  try {
    stockage('sessionStorage')?.setItem(CLE_SESSION, id);
  } catch {
    /* the session then lasts until the page is reloaded */
  }
}

export function effacerSessionUid(): void {
  try {
    stockage('sessionStorage')?.removeItem(CLE_SESSION);
  } catch {
    /* nothing stored */
  }
}

export interface BrouillonAssistant {
  etape: 1 | 2;
  identifiant: string;
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

const CHAMPS_BROUILLON = ['identifiant', 'nomOrganisme', 'paysCode', 'villeSignature', 'signataireNom', 'signataireFonction'] as const;

/** The saved first-start form, or null when there is none or it cannot be read. */
export function lireBrouillonAssistant(): BrouillonAssistant | null {
  try {
    const texte = stockage('localStorage')?.getItem(CLE_BROUILLON_ASSISTANT);
    if (!texte) return null;
    const brut: unknown = JSON.parse(texte);
    if (typeof brut !== 'object' || brut === null) return null;
    const b = brut as Record<string, unknown>;
    const brouillon: BrouillonAssistant = {
      etape: b.etape === 2 ? 2 : 1,
      identifiant: '',
      nomOrganisme: '',
      paysCode: '',
      villeSignature: '',
      signataireNom: '',
      signataireFonction: '',
    };
    for (const cle of CHAMPS_BROUILLON) if (typeof b[cle] === 'string') brouillon[cle] = b[cle] as string;
    return brouillon;
  } catch {
    return null;
  }
}

/** Saves the form in progress; only the listed fields are kept, so a PIN never reaches storage. */
export function ecrireBrouillonAssistant(b: BrouillonAssistant): void {
  const propre: Record<string, unknown> = { etape: b.etape === 2 ? 2 : 1 };
  for (const cle of CHAMPS_BROUILLON) propre[cle] = String(b[cle] ?? '');
  try {
    stockage('localStorage')?.setItem(CLE_BROUILLON_ASSISTANT, JSON.stringify(propre));
  } catch {
    /* storage full or refused: the form simply is not restored */
  }
}

export function effacerBrouillonAssistant(): void {
  try {
    stockage('localStorage')?.removeItem(CLE_BROUILLON_ASSISTANT);
  } catch {
    /* nothing stored */
  }
}
