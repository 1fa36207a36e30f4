// The workspace: banners, bars, drawers, the current screen and the overlays.
import { useCallback, useState } from 'react';
import { useServices } from '../../ui/services';
import { BarreSuperieure } from './BarreSuperieure';
import { BarreLaterale } from './BarreLaterale';
import { TiroirModules, TiroirPlus } from './Tiroirs';
import { BarreInferieure } from './BarreInferieure';
import { BarreContextuelle } from './BarreContextuelle';
import { DialogueProtection } from './DialogueProtection';
import { useNavigation } from './useNavigation';
import { demanderRetour } from '../../ui/retour';
import type { ContexteShell } from '../../ui/contexteShell';
import { ecranDisponible, EcranCourant } from '../ecrans/registre';
import { declencherTravaux } from './travauxPeriodiques';
import type { RelaisPartage } from '../../team/relais/relais';
import type { CleEcran } from '../../ui/proprietesEcran';
import { BanniereCollaborateur } from '../../team/collaborateur/ecrans';
import { clientCollaborateur } from '../collaborateur/clientPage';
import { useTravailCollaborateur } from '../collaborateur/useTravailCollaborateur';
import { ConflitsCollaborateur } from '../collaborateur/ConflitsCollaborateur';
import { useSignauxMaj } from './useSignauxMaj';
import { LimiteErreur } from '../erreurs/LimiteErreur';

interface Props {
  contexte: ContexteShell;
  /** The owner's sharing relay; null on a collaborator's page. */
  relais: RelaisPartage | null;
  /** Grows when collaborators' changes were written into the store. */
  versionDonnees: number;
}

export function Espace({ contexte: c, relais, versionDonnees }: Props) {
  const services = useServices();
  const modules = services.modules;
  const [laterRepliee, setLaterRepliee] = useState(false);
  const [modeFormation, setModeFormation] = useState(false);
  const [journalVersion, setJournalVersion] = useState(0);
  const { recompter } = c;

  const surEntree = useCallback(
    (ecran: CleEcran) => {
      if (ecran === 'accueil') void recompter();
      if (ecran === 'journal') setJournalVersion((v) => v + 1);
    },
    [recompter],
  );

  // Records changed on a screen: recount, and let the periodic works (sharing relay) run at once.
  const donneesModifiees = useCallback(() => {
    void recompter();
    declencherTravaux();
  }, [recompter]);

  const n = useNavigation({
    premierModule: modules[0]?.id ?? 'module1',
    droits: c.droits,
    modeCollaborateur: c.modeCollaborateur,
    surEntree,
  });
  const { nav, ligne } = n;
  useTravailCollaborateur(!!c.collaborateur);
  const telephone = c.disposition === 'telephone';
  const maj = useSignauxMaj(c.modeCollaborateur);
  const rappelMaj = maj.rappel;
  const { ouvrirModule } = n;
  // Practice from the training screen: training mode on, then the module's list of training records.
  const commencerEntrainement = useCallback(
    (id: string) => {
      setModeFormation(true);
      ouvrirModule(id);
    },
    [ouvrirModule],
  );

  const barreBasVisible =
    telephone && ligne.afficherBarreInferieure && !(nav.ecran === 'module' && nav.vueModule !== 'liste');

  const communs = {
    c,
    modules,
    ecran: nav.ecran,
    moduleId: nav.moduleId,
    disponible: ecranDisponible,
    rappelMaj,
    allerA: (cle: CleEcran) => n.allerA(cle),
    accueil: n.accueil,
    ouvrirModule: n.ouvrirModule,
    fermer: n.fermerTiroirs,
  };

  return (
    <div className={`talvor-espace${laterRepliee && c.disposition === 'bureau' ? ' talvor-laterale-repliee' : ''}${barreBasVisible ? ' talvor-avec-barre-bas' : ''}`}>
      {c.collaborateur && (
        <BanniereCollaborateur
          enLigne={c.collaborateur.enLigne}
          nomComplet={c.compte.nom_complet}
          libelleRole={c.libelleRole}
          enAttente={c.collaborateur.enAttente}
          onSynchroniser={() => void clientCollaborateur.synchroniser()}
          onDeconnecter={c.verrouiller}
        />
      )}
      {c.collaborateur && (
        <LimiteErreur portee="ecran" cles={[c.collaborateur.tables]}>
          <ConflitsCollaborateur />
        </LimiteErreur>
      )}
      {modeFormation && (
        <div className="talvor-banniere talvor-banniere-formation" role="status">
          <span>Mode formation — Données fictives isolées</span>
          <button type="button" className="talvor-btn talvor-btn-petit" onClick={() => setModeFormation(false)}>
            Revenir au mode opérationnel
          </button>
        </div>
      )}
      <BarreSuperieure
        c={c}
        ecranAccueil={nav.ecran === 'accueil'}
        tiroirModules={nav.tiroirModules}
        laterRepliee={laterRepliee}
        onRetour={demanderRetour}
        onMenu={n.basculerTiroirModules}
        onReplier={() => setLaterRepliee((v) => !v)}
        onParametres={() => n.allerA('parametres')}
      />
      <div className="talvor-corps">
        {!telephone && !(laterRepliee && c.disposition === 'bureau') && <BarreLaterale {...communs} />}
        <div className="talvor-principal">
          {ligne.afficherBarreContextuelle && (
            <BarreContextuelle titre={ligne.titreDefaut} boutonAccueil={ligne.afficherBoutonAccueil} onRetour={demanderRetour} onAccueil={n.accueil} />
          )}
          <main className="talvor-zone" id="talvor-contenu">
            <LimiteErreur portee="ecran" cles={[nav.ecran, nav.moduleId, modeFormation, versionDonnees, c.collaborateur?.tables]} onAccueil={n.accueil}>
              <EcranCourant
                ecran={nav.ecran}
                moduleId={nav.moduleId}
                ouvertures={nav.ouvertures}
                modeFormation={modeFormation}
                journalVersion={journalVersion}
                relais={relais}
                versionDonnees={versionDonnees}
                c={c}
                allerA={n.allerA}
                ouvrirModule={n.ouvrirModule}
                disponible={ecranDisponible}
                entrerFormation={() => setModeFormation(true)}
                commencerEntrainement={commencerEntrainement}
                annonceVersion={maj.annonce}
                acquitterAnnonce={maj.acquitter}
                effacerRappel={maj.effacerRappel}
                signalerVue={n.signalerVue}
                signalerModification={n.signalerModification}
                donneesModifiees={donneesModifiees}
              />
            </LimiteErreur>
          </main>
        </div>
      </div>
      {nav.tiroirModules && <TiroirModules {...communs} />}
      {nav.tiroirPlus && telephone && <TiroirPlus {...communs} />}
      {barreBasVisible && (
        <BarreInferieure
          modules={modules}
          moduleActif={nav.ecran === 'module' ? nav.moduleId : null}
          plusOuvert={nav.tiroirPlus}
          ouvrirModule={n.ouvrirModule}
          basculerPlus={n.basculerTiroirPlus}
        />
      )}
      {n.navigationEnAttente && <DialogueProtection onContinuer={n.continuerSaisie} onQuitter={n.quitterSansEnregistrer} />}
    </div>
  );
}
