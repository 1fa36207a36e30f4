// How an A4 page is turned. The names are those of the print style sheet and of the host's print command.

export const ORIENTATIONS = ['portrait', 'landscape'] as const;

export type Orientation = (typeof ORIENTATIONS)[number];

export function estOrientation(valeur: unknown): valeur is Orientation {
  return (ORIENTATIONS as readonly unknown[]).includes(valeur);
}

/** A given or stored orientation: landscape only when it says so, portrait otherwise. */
export function orientationDepuis(valeur: unknown): Orientation {
  return valeur === 'landscape' ? 'landscape' : 'portrait';
}
