// The interactive help, composed from fixed texts and the module catalogue so that it always matches
// the modules that exist: the getting-started topics, one topic per module, and the printable guide.
import { AppDescriptor, prefixeFichiers } from '../../core/application';
import type { DefinitionModule } from '../../core/catalogue';
import type { ContenuA4, MessagesApercu, SectionA4 } from '../../ui/documentsFormation';

/** A piece of on-screen text, plain or in bold. */
export type Segment = string | { gras: string };

export interface SujetGeneral {
  cle: 'hors_ligne' | 'mises_a_jour' | 'sauvegardes';
  titre: string;
  texte: Segment[];
}

export const SUJETS_GENERAUX: readonly SujetGeneral[] = [
  {
    cle: 'hors_ligne',
    titre: 'Travail 100 % hors ligne et données locales',
    texte: [
      'Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet n\'est requise pour saisir, rechercher, filtrer, imprimer ou exporter vos documents PDF et CSV.',
    ],
  },
  {
    cle: 'mises_a_jour',
    titre: 'Mises à jour ponctuelles et journal des nouveautés',
    texte: ['Dans ', { gras: 'Mises à jour & Nouveautés' }, ', consultez à tout moment sans Internet ce que chaque version apporte en français simple.'],
  },
  {
    cle: 'sauvegardes',
    titre: 'Sauvegardes chiffrées et sécurité',
    texte: [
      'Dans ',
      { gras: 'Paramètres' },
      ', exportez régulièrement une sauvegarde chiffrée protégée par votre phrase secrète. Verrouillez votre session en un clic avec le bouton cadenas dans la barre supérieure.',
    ],
  },
];

/** "1. ", "2. "… before each title, counted in its own list. */
export const titreNumerote = (position: number, titre: string): string => `${position}. ${titre}`;

/** The two general sections of the guide, framed, numbered in the guide's own list. */
export function sectionsGeneralesGuide(): SectionA4[] {
  return [
    {
      titre: titreNumerote(1, 'Travail 100 % hors ligne et données sur votre appareil'),
      paragraphes: [
        'Toutes vos données dans TALVOR Velisa Pro sont enregistrées directement sur votre téléphone ou votre ordinateur.',
        'Aucune connexion Internet n\'est demandée pour saisir vos fiches, rechercher, filtrer, calculer, imprimer ou enregistrer vos documents PDF et CSV.',
      ],
      encadre: 'simple',
    },
    {
      titre: titreNumerote(2, 'Sauvegardes chiffrées et verrouillage par code PIN'),
      paragraphes: [
        'Dans Paramètres, exportez régulièrement une sauvegarde chiffrée protégée par votre phrase secrète. Verrouillez votre session en un geste avec le bouton cadenas en haut à droite.',
      ],
      encadre: 'simple',
    },
  ];
}

type ModuleAide = Pick<DefinitionModule, 'id' | 'nom' | 'nomCourt' | 'objetCentral' | 'champs' | 'documents'>;

/** Labels asked in step 2: the mandatory fields in order, else the first four fields. */
export function champsAGuider(m: Pick<DefinitionModule, 'champs'>): string[] {
  const obligatoires = m.champs.filter((c) => c.obligatoire);
  return (obligatoires.length > 0 ? obligatoires : m.champs.slice(0, 4)).map((c) => c.libelle);
}

export interface SujetModule {
  titre: string;
  ligneObjet: Segment[];
  etapes: Segment[][];
  bouton: string;
}

export function sujetModule(m: ModuleAide): SujetModule {
  const document = m.documents[0]?.nom ?? 'Document A4';
  return {
    titre: `Module : ${m.nom}`,
    ligneObjet: ['Objet géré : ', { gras: m.objetCentral }, ' · Document associé : ', { gras: document }, '.'],
    etapes: [
      ['Touchez le bouton carré ', { gras: '« + »' }, ' en haut à droite de la liste pour ouvrir le formulaire de création.'],
      ['Renseignez les champs obligatoires : ', { gras: champsAGuider(m).join(', ') }, '.'],
      [
        "Ouvrez n'importe quelle ligne pour consulter la fiche complète, modifier, partager sur WhatsApp, afficher ",
        { gras: 'Aperçu & PDF A4' },
        ' ou ',
        { gras: 'Imprimer' },
        '.',
      ],
      [
        'Utilisez ',
        { gras: 'Fiche vierge' },
        ' en tête de liste pour imprimer un relevé papier à remplir sur le terrain puis reporter sans doublon, ou ',
        { gras: 'CSV' },
        ' pour exporter / importer vos tableaux.',
      ],
    ],
    bouton: `Ouvrir ${m.nom}`,
  };
}

/** Plain text of a piece of screen text (tests, accessible names). */
export const texteSegments = (segments: readonly Segment[]): string => segments.map((s) => (typeof s === 'string' ? s : s.gras)).join('');

export function sectionModuleGuide(m: ModuleAide): SectionA4 {
  return {
    titre: `Module : ${m.nom} (${m.objetCentral})`,
    paragraphes: [
      `Document officiel associé : ${m.documents[0]?.nom ?? 'Pièce A4'}.`,
      `Champs principaux : ${m.champs
        .slice(0, 6)
        .map((c) => c.libelle)
        .join(', ')}.`,
    ],
    points: [
      'Appuyez sur « + » pour créer un nouvel enregistrement.',
      'Ouvrez une ligne pour consulter la fiche complète, partager sur WhatsApp, afficher « Aperçu & PDF A4 » ou « Imprimer ».',
      'Utilisez « Fiche vierge » en tête de liste pour imprimer un relevé papier de terrain.',
    ],
  };
}

export function guideAide(modules: readonly ModuleAide[], aujourdhui: string, version: string = AppDescriptor.version): ContenuA4 {
  return {
    titre: "Guide d'utilisation hors ligne — TALVOR Velisa Pro",
    sousTitre: `Manuel pratique pas-à-pas · Version ${version}`,
    reference: 'AIDE-VXQ',
    dateDocument: aujourdhui,
    sections: [...sectionsGeneralesGuide(), ...modules.map(sectionModuleGuide)],
  };
}

/** "Guide-Aide-vxq.pdf": no orientation or time, so saving again writes the same name. */
export const NOM_FICHIER_GUIDE = `Guide-Aide-${prefixeFichiers()}.pdf`;

export const MESSAGES_GUIDE: MessagesApercu = {
  impression: 'Impression prête.',
  impressionImpossible: 'Impression impossible.',
  enregistre: 'Guide PDF enregistré.',
  ouvert: 'Guide PDF enregistré.',
  exportImpossible: "Échec de l'export PDF.",
};
