// The change journal shipped with the page: read offline on the updates screen, newest version first.
import { AppDescriptor } from '../../core/application';
import { retirerAccents } from '../../core/texte/accents';

export type CategorieChangement = 'Nouveautés' | 'Améliorations' | 'Corrections';

export interface Changement {
  categorie: CategorieChangement;
  texte: string;
}

export interface VersionJournal {
  version: string;
  /** JJ/MM/AAAA */
  date: string;
  resume: string;
  changements: readonly Changement[];
}

export interface JournalNouveautes {
  garantie: string;
  versions: readonly VersionJournal[];
}

export const JOURNAL_NOUVEAUTES: JournalNouveautes = {
  garantie: 'Installer une mise à jour conserve toutes vos fiches, vos comptes, vos documents et vos réglages.',
  versions: [
    {
      version: '2.1.0',
      date: '01/12/2026',
      resume: 'Une version plus complète pour préparer, imprimer et suivre la vie du groupe, même sans Internet.',
      changements: [
        { categorie: 'Nouveautés', texte: 'Les cinq espaces de travail du groupe sont prêts dès le premier démarrage.' },
        {
          categorie: 'Nouveautés',
          texte: 'Aperçu A4, impression directe et enregistrement en PDF des fiches, des tableaux, des certificats et des rapports.',
        },
        { categorie: 'Nouveautés', texte: 'Le nouvel écran Mises à jour & Nouveautés, consultable sans Internet.' },
        {
          categorie: 'Améliorations',
          texte:
            'Formulaires rapides sur téléphone avec deux ou trois champs côte à côte, montants avec séparateurs de milliers, mode sombre conservé après le verrouillage.',
        },
        { categorie: 'Corrections', texte: "Le bouton retour du téléphone ferme la fenêtre ouverte sans quitter l'application." },
      ],
    },
  ],
};

/** The journal as shown: the first version carries the installed version's number. */
export function journalAffiche(journal: JournalNouveautes = JOURNAL_NOUVEAUTES, installee: string = AppDescriptor.version): VersionJournal[] {
  return journal.versions.map((v, i) => (i === 0 ? { ...v, version: installee } : v));
}

export type FiltreJournal = 'Tout' | CategorieChangement;

export const FILTRES_JOURNAL: readonly FiltreJournal[] = ['Tout', 'Nouveautés', 'Améliorations', 'Corrections'];

export const changementsFiltres = (v: VersionJournal, filtre: FiltreJournal): Changement[] =>
  v.changements.filter((c) => filtre === 'Tout' || c.categorie === filtre);

/** "1 point", "5 points". */
export const badgePoints = (n: number): string => `${n} point${n > 1 ? 's' : ''}`;

/** Summary line of a version block; the first block is the installed version. */
export const resumeBloc = (v: VersionJournal, premiere: boolean): string =>
  `Version ${v.version} — ${v.date}${premiere ? ' (Version actuelle)' : ''}`;

/** Test id part of a filter: the category in lower case without accents ("nouveautes", "tout"). */
export const idFiltre = (filtre: FiltreJournal): string => retirerAccents(filtre).toLowerCase();
