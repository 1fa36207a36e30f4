// Every key this page keeps in browser storage. All start with "talvor-"; a key whose content changes
// shape gets a new version suffix rather than a new meaning.

/** sessionStorage: id of the signed-in account; survives a reload, not a restart. */
export const CLE_SESSION = 'talvor-session-uid';

/** localStorage: the first-start form in progress (never its PIN). */
export const CLE_BROUILLON_INITIALISATION = 'talvor-assistant-draft-v1';

/** localStorage: "clair" or "sombre", the last theme chosen on this device. */
export const CLE_THEME = 'talvor-theme';

/** localStorage: the theme an account chose. */
export const cleThemeCompte = (compteId: string): string => `${CLE_THEME}-${compteId}`;

/** localStorage: form display for wide screens, JSON. */
export const CLE_AFFICHAGE_LARGE = 'talvor-form-affichage';

/** localStorage: form display for the phone layout, JSON. */
export const CLE_AFFICHAGE_TELEPHONE = 'talvor-form-affichage-android';

/** localStorage: form display of one layout, for the device or for one account. */
export function cleAffichage(telephone: boolean, compteId?: string): string {
  const cle = telephone ? CLE_AFFICHAGE_TELEPHONE : CLE_AFFICHAGE_LARGE;
  return compteId ? `${cle}-${compteId}` : cle;
}

/** localStorage: the values of a new record being typed in a module ("-form" in the training mode). */
export function cleBrouillonModule(moduleId: string, modeFormation: boolean): string {
  return `talvor-draft-${moduleId}-${modeFormation ? 'form' : 'op'}`;
}

/** localStorage: milliseconds of the last successful contact with the update server. */
export const CLE_DERNIERE_VERIFICATION_MAJ = 'talvor-last-update-check-ms';

/** localStorage: milliseconds of the first time the update reminder was weighed on this device. */
export const CLE_ANCRE_RAPPEL_MAJ = 'talvor-update-anchor-init-ms';

/** localStorage: the last application version that ran on this device. */
export const CLE_DERNIERE_VERSION_VUE = 'talvor-last-seen-app-version';

/** localStorage: the version whose "installed version" card waits to be acknowledged. */
export const CLE_VERSION_A_ANNONCER = 'talvor-post-update-welcome-version';

/** localStorage: page orientation per document kind, JSON object. */
export const CLE_ORIENTATION_DOCUMENTS = 'talvor-doc-orientation-v1';

/** localStorage: table cell alignment and spacing per business module, JSON object keyed by module id. */
export const CLE_ALIGNEMENT_TABLEAUX = 'talvor-table-align-v1';

/** sessionStorage (per tab): bearer token of the collaborator's session on the owner's sharing server. */
export const CLE_JETON_COLLABORATEUR = 'talvor-wifi-secondary-token';

/** localStorage: a collaborator's changes not yet accepted by the owner's device, JSON array, oldest first. */
export const CLE_FILE_HORS_LIGNE = 'talvor-wifi-offline-queue';
