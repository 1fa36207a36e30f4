// The workspace: banners, bars, drawers, the current screen and the overlays.
import { useState } from 'react';
import { BarreSuperieure } from './BarreSuperieure';
import { BarreLaterale } from './BarreLaterale';
import { TiroirModules, TiroirPlus } from './Tiroirs';
import { BarreInferieure } from './BarreInferieure';
import { BarreContextuelle } from './BarreContextuelle';
import { DialogueProtection } from './DialogueProtection';
import { useEspace } from './useEspace';
import { Bannieres } from './Bannieres';
import { demanderRetour } from '../../ui/retour';
import type { ContexteShell } from '../../ui/contexteShell';
import { ecranDisponible, EcranCourant } from '../ecrans/registre';
import type { RelaisPartage } from '../../team/relais/relais';
import type { CleEcran } from '../../ui/proprietesEcran';
import { LimiteErreur } from '../erreurs/LimiteErreur';

interface Props {
  contexte: ContexteShell;
  /** The owner's sharing relay; null on a collaborator's page. */
  relais: RelaisPartage | null;
  /** Grows when collaborators' changes were written into the store. */
  versionDonnees: number;
}

export function Espace({ contexte: c, relais, versionDonnees }: Props) {
  const { modules, n, maj, modeFormation, setModeFormation, journalVersion, donneesModifiees, commencerEntrainement } = useEspace(c);
  const [laterRepliee, setLaterRepliee] = useState(false);
  const { nav, ligne } = n;
  const telephone = c.disposition === 'telephone';
  const rappelMaj = maj.rappel;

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
      <Bannieres c={c} modeFormation={modeFormation} quitterFormation={() => setModeFormation(false)} />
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
