// The document palette, shared by the PDF and the print page.
export const BLEU = '#1D3F91';
export const OR = '#E8A808';
export const ENCRE = '#111318';
export const ARDOISE = '#475569';
export const ARDOISE_FONCE = '#334155';
export const GRIS_PIED = '#5A6070';
export const GRIS_DISCRET = '#64748B';
export const GRIS_TRAIT = '#94A3B8';
export const GRIS_BORDURE = '#CBD5E1';
export const FOND_CLAIR = '#F8FAFC';
export const FOND_MONTANT = '#EEF2FF';
export const FOND_TOTAUX = '#E4E7EC';
export const FOND_JURIDIQUE = '#FFFBEB';
