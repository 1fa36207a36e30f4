// What a screen knows of the display the shell chose: theme, layout and form display.

export type Theme = 'clair' | 'sombre';

export type Disposition = 'telephone' | 'tablette' | 'bureau';

/** Form field height and label gap (stored per layout, see the shell's display settings). */
export interface AffichageFormulaire {
  hauteurChampPx: number;
  espacementLibellePx: number;
  personnaliseParUtilisateur: boolean;
  versionSchema: 2;
}
