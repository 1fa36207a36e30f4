// Which screen component shows for each screen key; screens of features not in this build are absent.
import type { ProprietesEcran, CleEcran } from '../../ui/proprietesEcran';
import type { VueModule } from '../../modules/types';
import type { Emplacements } from '../../ui/emplacements';
import { EMPLACEMENTS_DOCUMENTS, FournisseurDocumentsModule } from '../../documents/ecrans';
import { TableauDeBord } from '../../modules/tableauDeBord/TableauDeBord';
import { EcranModuleShell } from './EcranModuleShell';
import { BoutonSynthese } from './accueil/BoutonSynthese';
import { EcranJournal } from './journal/EcranJournal';
import { EcranParametres } from './parametres/EcranParametres';
import { EcranAPropos } from './apropos/EcranAPropos';
import { ACTIONS_SELECTION_CSV, OUTILS_LISTE_CSV } from '../../exchange/ecrans/csv';
import { EcranEquipe } from '../../team/ecrans';
import type { RelaisPartage } from '../../team/relais/relais';
import { DocumentsEquipe } from './equipe/DocumentsEquipe';
import { APERCUS_FORMATION } from '../../documents/ecrans';
import { CarteVersionInstallee, EcranAide, EcranFormation, EcranMisesAJour } from '../../training/ecrans';
import { useServices } from '../../ui/services';

const PRESENTS: ReadonlySet<CleEcran> = new Set<CleEcran>([
  'accueil',
  'module',
  'parametres',
  'equipe',
  'mises_a_jour',
  'journal',
  'formation',
  'aide',
  'apropos',
]);

// What the features of this build place in the module screen: CSV tools first, then documents.
const EMPLACEMENTS_MODULE: Readonly<Emplacements> = {
  ...EMPLACEMENTS_DOCUMENTS,
  outilsListe: [...OUTILS_LISTE_CSV, ...EMPLACEMENTS_DOCUMENTS.outilsListe],
  actionsSelection: [...ACTIONS_SELECTION_CSV, ...EMPLACEMENTS_DOCUMENTS.actionsSelection],
};

const ACTIONS_ACCUEIL = [BoutonSynthese];

export const ecranDisponible = (cle: CleEcran): boolean => PRESENTS.has(cle);

interface Props extends ProprietesEcran {
  ecran: CleEcran;
  moduleId: string;
  ouvertures: number;
  modeFormation: boolean;
  journalVersion: number;
  relais: RelaisPartage | null;
  entrerFormation(): void;
  /** Training mode on, then the module's screen. */
  commencerEntrainement(moduleId: string): void;
  /** The installed version the dashboard announces, or null. */
  annonceVersion: string | null;
  acquitterAnnonce(): void;
  effacerRappel(): void;
  signalerVue(vue: VueModule, titre: string): void;
  signalerModification(modifie: boolean): void;
  donneesModifiees(): void;
}

export function EcranCourant(p: Props) {
  const base: ProprietesEcran = { c: p.c, allerA: p.allerA, ouvrirModule: p.ouvrirModule, disponible: p.disponible };
  const { modules } = useServices();
  switch (p.ecran) {
    case 'accueil':
      return (
        <TableauDeBord
          {...base}
          actions={ACTIONS_ACCUEIL}
          annonce={
            p.annonceVersion && (
              <CarteVersionInstallee
                version={p.annonceVersion}
                onLire={() => {
                  p.acquitterAnnonce();
                  p.allerA('mises_a_jour');
                }}
                onFermer={p.acquitterAnnonce}
              />
            )
          }
        />
      );
    case 'module':
      return (
        <FournisseurDocumentsModule structure={p.c.structure}>
        <EcranModuleShell
          key={p.ouvertures}
          {...base}
          moduleId={p.moduleId}
          emplacements={EMPLACEMENTS_MODULE}
          modeFormation={p.modeFormation}
          entrerFormation={p.entrerFormation}
          signalerVue={p.signalerVue}
          signalerModification={p.signalerModification}
          donneesModifiees={p.donneesModifiees}
        />
        </FournisseurDocumentsModule>
      );
    case 'equipe':
      return p.relais ? <EcranEquipe {...base} relais={p.relais} Documents={DocumentsEquipe} donneesModifiees={p.donneesModifiees} /> : null;
    case 'journal':
      return <EcranJournal key={p.journalVersion} {...base} />;
    case 'parametres':
      return <EcranParametres {...base} />;
    case 'apropos':
      return <EcranAPropos {...base} />;
    case 'formation':
      return (
        <EcranFormation
          modules={modules}
          apprenant={p.c.compte.nom_complet}
          structure={p.c.structure}
          apercus={APERCUS_FORMATION}
          commencerEntrainement={p.commencerEntrainement}
        />
      );
    case 'aide':
      return (
        <EcranAide
          modules={modules}
          structure={p.c.structure}
          apercus={APERCUS_FORMATION}
          ouvrirModule={p.ouvrirModule}
          ouvrirFormation={() => p.allerA('formation')}
          ouvrirMisesAJour={p.c.modeCollaborateur ? undefined : () => p.allerA('mises_a_jour')}
        />
      );
    case 'mises_a_jour':
      return p.c.modeCollaborateur ? null : <EcranMisesAJour utilisateur={p.c.compte.identifiant} effacerRappel={p.effacerRappel} />;
    default:
      return null;
  }
}
