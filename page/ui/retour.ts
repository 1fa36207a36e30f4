// The back protocol. The host (or a phone's back key) dispatches "talvor-back" and reads the global flag
// to learn whether the page took the request; otherwise it would leave the page. The shell then asks,
// in turn, an open viewer, an open calendar and the module screen, each through its own window event.
// Viewers and calendars say they are open in the registry below, so nobody looks for them in the DOM.
import { useEffect, useRef } from 'react';

export const EVENEMENTS_RETOUR = {
  /** The request itself, heard by the shell. */
  demande: 'talvor-back',
  visionneuse: 'talvor-back-viewer',
  calendrier: 'talvor-back-cal',
  module: 'talvor-back-module',
} as const;

export type EvenementRetour = (typeof EVENEMENTS_RETOUR)[keyof typeof EVENEMENTS_RETOUR];

declare global {
  interface Window {
    /** Set when the page consumed the last back request. */
    __talvorBackHandled?: boolean;
  }
}

export function marquerRetourTraite(): void {
  window.__talvorBackHandled = true;
}

export function reinitialiserRetour(): void {
  window.__talvorBackHandled = false;
}

/** What the page's own back buttons do: the same request as the host's. */
export function demanderRetour(): void {
  reinitialiserRetour();
  window.dispatchEvent(new Event(EVENEMENTS_RETOUR.demande));
}

/** Listens to one of the protocol's events; returns the unsubscription. */
export function ecouterRetour(nom: EvenementRetour, traiter: (e: Event) => void): () => void {
  window.addEventListener(nom, traiter);
  return () => window.removeEventListener(nom, traiter);
}

function evenementAnnule(nom: string): boolean {
  const ev = new Event(nom, { cancelable: true });
  window.dispatchEvent(ev);
  return ev.defaultPrevented;
}

export type GenreOuvert = 'visionneuse' | 'calendrier';

/** Counts what is open by kind: two viewers may overlap for a moment while one replaces the other. */
export class RegistreOuverts {
  private readonly ouverts = new Map<GenreOuvert, number>();

  /** Marks one `genre` open; the returned function closes that one mark, once. */
  inscrire(genre: GenreOuvert): () => void {
    this.ouverts.set(genre, (this.ouverts.get(genre) ?? 0) + 1);
    let retire = false;
    return () => {
      if (retire) return;
      retire = true;
      this.ouverts.set(genre, (this.ouverts.get(genre) ?? 1) - 1);
    };
  }

  estOuvert(genre: GenreOuvert): boolean {
    return (this.ouverts.get(genre) ?? 0) > 0;
  }
}

/** The page's one registry. */
export const registreOuverts = new RegistreOuverts();

/** Asks the open viewer to step back: null when none is open, else whether it took the request. */
export function visionneuseAnnule(registre: RegistreOuverts = registreOuverts): boolean | null {
  return registre.estOuvert('visionneuse') ? evenementAnnule(EVENEMENTS_RETOUR.visionneuse) : null;
}

/** Closes the open calendar; false when none is open. */
export function calendrierFerme(registre: RegistreOuverts = registreOuverts): boolean {
  if (!registre.estOuvert('calendrier')) return false;
  window.dispatchEvent(new Event(EVENEMENTS_RETOUR.calendrier));
  return true;
}

/** Asks the module screen to close its first open thing; true when it did. */
export function moduleAnnule(): boolean {
  return evenementAnnule(EVENEMENTS_RETOUR.module);
}

/**
 * Keeps `genre` marked open while the calling component is mounted; its back event consumes the
 * request and calls the latest `reculer` (which closes the component or, first, something inside it).
 */
export function useOuvertDansRegistre(genre: GenreOuvert, reculer: () => void, registre: RegistreOuverts = registreOuverts): void {
  const rappel = useRef(reculer);
  rappel.current = reculer;
  useEffect(() => {
    const retirer = registre.inscrire(genre);
    const cesser = ecouterRetour(EVENEMENTS_RETOUR[genre], (e) => {
      marquerRetourTraite();
      e.preventDefault();
      rappel.current();
    });
    return () => {
      cesser();
      retirer();
    };
  }, [genre, registre]);
}
