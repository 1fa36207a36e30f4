export type { ResultatEnregistrement, ResultatOperation, ResultatWhatsApp } from './resultats';
export { DOSSIER_PAR_DEFAUT, nomDossierApplication } from './nomDossier';
export { decoderBase64 } from '../../core/base64';
export { enregistrerFichier } from './enregistrer';
export { partagerFichier } from './partager';
export { MESSAGE_WHATSAPP, adresseWhatsApp, ouvrirLienWeb, ouvrirMessageWhatsApp } from './liens';
export type { PageAImprimer } from './imprimer';
export { MESSAGE_FENETRE_IMPRESSION, MESSAGE_IMPRESSION_ENVOYEE, PREFIXE_ECHEC_IMPRESSION, imprimerPage } from './imprimer';
