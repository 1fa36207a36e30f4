// Browser-storage keys of the document layout preferences.
// These constants move into the page's single storage-keys file when it lands; import them from
// here until then, never as literal texts elsewhere.

/** Orientation chosen per document kind (JSON object). */
export const CLE_ORIENTATION_DOCUMENTS = 'talvor-doc-orientation-v1';

/** Table alignment and cell spacing per business module (JSON object keyed by module id). */
export const CLE_ALIGNEMENT_TABLEAUX = 'talvor-table-align-v1';
