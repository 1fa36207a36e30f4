// Certificates and the end-of-training diploma: what each is made from and every text it prints.
// The layout (band, header, signature block) belongs to the document builders; this holds the data.
import { AppDescriptor } from '../../core/application';
import {
  CONTACT_EDITEUR,
  MARQUE_EDITEUR,
  NOM_MANAGER_EDITEUR,
  SLOGAN_EDITEUR,
  SUPPORT_WHATSAPP,
  VILLE_EDITEUR,
} from '../../core/editeur';
import type { TextesTitre, TitreImprimable } from '../../ui/documentsFormation';
import { referenceCertificatSansResultat, referenceDiplome, type ResultatFormation } from './resultat';
import type { Orientation } from '../../core/orientation';

export type TypeTitre = 'certificat' | 'diplome';

export interface TitreOfficiel {
  typeTitre: TypeTitre;
  /** Certificate only. */
  moduleNom?: string;
  /** Certificate only. */
  note?: number;
  dateReussite: string;
  dateDelivrance: string;
  reference: string;
  apprenant: string;
  orientation: Orientation;
}

/** Mark printed on a certificate opened without a stored one. */
const NOTE_PAR_DEFAUT = 16;

/** The certificate of a module, from the learner's stored result. */
export function titreCertificat(
  apprenant: string,
  module: { id: string; nom: string },
  resultat: ResultatFormation | undefined,
  aujourdhui: string,
): TitreOfficiel {
  return {
    typeTitre: 'certificat',
    moduleNom: module.nom,
    note: resultat?.note ?? NOTE_PAR_DEFAUT,
    dateReussite: resultat?.date_reussite ?? aujourdhui,
    dateDelivrance: resultat?.date_delivrance ?? aujourdhui,
    reference: resultat?.reference || referenceCertificatSansResultat(module.id),
    apprenant,
    orientation: 'portrait',
  };
}

/** The diploma: nothing is stored, each opening carries today's dates and a fresh reference. */
export function titreDiplome(apprenant: string, aujourdhui: string, maintenantMs: number): TitreOfficiel {
  return {
    typeTitre: 'diplome',
    dateReussite: aujourdhui,
    dateDelivrance: aujourdhui,
    reference: referenceDiplome(maintenantMs),
    apprenant,
    orientation: 'portrait',
  };
}

export const titreDuDocument = (t: TitreOfficiel): string =>
  t.typeTitre === 'diplome' ? 'DIPLÔME OFFICIEL TALVOR DE FIN DE FORMATION' : 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE';

export type SupportTitre = 'pdf' | 'impression' | 'visualiseur';

/** The body sentence, which each medium words slightly differently. */
export function corpsDuTitre(t: TitreOfficiel, support: SupportTitre, version: string = AppDescriptor.version): string {
  if (t.typeTitre === 'diplome') {
    return support === 'visualiseur'
      ? `TALVOR certifie que ${t.apprenant} a réussi l'intégralité des 5 modules de formation officielle à l'utilisation de TALVOR Velisa Pro.`
      : `TALVOR certifie que ${t.apprenant} a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier TALVOR Velisa Pro (v${version}).`;
  }
  const module = t.moduleNom ?? '';
  const note = t.note ?? NOTE_PAR_DEFAUT;
  if (support === 'visualiseur') {
    return `TALVOR certifie que ${t.apprenant} a réussi le module « ${module} » de TALVOR Velisa Pro avec la note vérifiée de ${note}/20.`;
  }
  const base = `TALVOR certifie que ${t.apprenant} a réussi avec succès le module « ${module} » de la formation officielle à l'utilisation de TALVOR Velisa Pro, avec la note vérifiée de ${note}/20`;
  return support === 'pdf' ? `${base} (seuil requis : 14/20).` : `${base}.`;
}

/** The summary table under the body: label, value. */
export function lignesTableauTitre(t: TitreOfficiel, version: string = AppDescriptor.version): [string, string][] {
  return [
    ['Application métier', `TALVOR Velisa Pro (v${version})`],
    t.typeTitre === 'diplome'
      ? ['Parcours validé', 'Intégralité des 5 modules métier']
      : ['Module validé', `${t.moduleNom ?? ''} — Note ${t.note ?? NOTE_PAR_DEFAUT}/20`],
    ['Date de réussite / Date de délivrance', `${t.dateReussite} / ${t.dateDelivrance}`],
  ];
}

export function textesTitre(t: TitreOfficiel): TextesTitre {
  return {
    marque: MARQUE_EDITEUR,
    slogan: SLOGAN_EDITEUR,
    ligneContact: `WhatsApp officiel : ${SUPPORT_WHATSAPP}`,
    reference: `Réf. : ${t.reference}`,
    reussite: `Réussite : ${t.dateReussite}`,
    delivrance: `Délivré le : ${t.dateDelivrance}`,
    titre: titreDuDocument(t),
    decerneA: 'Décerné à',
    apprenant: t.apprenant,
    faitA: `Fait à ${VILLE_EDITEUR}, le ${t.dateDelivrance}`,
    pourEditeur: `POUR ${MARQUE_EDITEUR}`,
    fonctionSignataire: 'Le Manager',
    nomSignataire: NOM_MANAGER_EDITEUR,
    piedGauche: `${MARQUE_EDITEUR} — ${SLOGAN_EDITEUR} · ${CONTACT_EDITEUR}`,
    piedDroit: `Réf. ${t.reference} · Page 1 sur 1`,
  };
}

/** "Certificat-TALVOR-<reference>.pdf" or "Diplome-TALVOR-<reference>.pdf". */
export const nomFichierTitre = (t: TitreOfficiel): string =>
  `${t.typeTitre === 'diplome' ? 'Diplome' : 'Certificat'}-TALVOR-${t.reference}.pdf`;

export const MESSAGES_TITRE = {
  impression: 'Impression du titre officiel prête.',
  enregistre: 'Titre PDF enregistré.',
  ouvert: 'Titre PDF ouvert.',
} as const;

/** The title with every text composed, as the documents feature prints and shows it. */
export function titreImprimable(t: TitreOfficiel, version: string = AppDescriptor.version): TitreImprimable {
  return {
    textes: textesTitre(t),
    corps: { pdf: corpsDuTitre(t, 'pdf', version), impression: corpsDuTitre(t, 'impression', version), visualiseur: corpsDuTitre(t, 'visualiseur', version) },
    lignes: lignesTableauTitre(t, version),
    reference: t.reference,
    dateReussite: t.dateReussite,
    dateDelivrance: t.dateDelivrance,
    orientation: t.orientation,
    nomFichier: nomFichierTitre(t),
  };
}
