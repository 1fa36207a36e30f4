// The root's screens before the workspace: boot failure, loading, and the three entry screens under
// the entry bar.
import type { Compte } from '../../core/comptes/compte';
import type { Structure } from '../../core/structure/structure';
import type { IssueConnexion } from '../../team/collaborateur';
import { EcranConnexionCollaborateur } from '../../team/collaborateur/ecrans';
import { outilsConnexion } from '../collaborateur/clientPage';
import type { EtatDemarrage } from '../demarrage/demarrer';
import type { EcranRacine } from '../navigation/choixEcran';
import { BarreEntree } from './BarreEntree';
import { EcranInitialisation } from './EcranInitialisation';
import { EcranVerrouillage } from './EcranVerrouillage';

export function ErreurDemarrage({ message }: { message: string }) {
  return (
    <div className="talvor-chargement talvor-chargement-erreur" role="alert">
      Démarrage impossible : {message}
    </div>
  );
}

/** Same as the inline loading screen of index.html, so the hand-over does not flicker. */
export function Chargement({ nomApplication }: { nomApplication: string }) {
  return (
    <div className="talvor-chargement">
      <img src="./favicon.svg" width={72} height={72} alt="" />
      <span>Chargement de {nomApplication}...</span>
    </div>
  );
}

interface Props {
  ecran: Exclude<EcranRacine, 'chargement' | 'espace'>;
  nomApplication: string;
  etat: EtatDemarrage;
  /** Why the collaborator's last session ended, shown on the sign-in screen. */
  messageConnexion: string;
  onConnecteCollaborateur(issue: Extract<IssueConnexion, { ok: true }>): Promise<void>;
  onInitialise(compte: Compte, structure: Structure): Promise<void>;
  onDeverrouille(compte: Compte): void;
}

export function EcranEntree({ ecran, nomApplication, etat, messageConnexion, onConnecteCollaborateur, onInitialise, onDeverrouille }: Props) {
  return (
    <div className="talvor-entree">
      <BarreEntree nom={nomApplication} />
      {ecran === 'connexion-collaborateur' && (
        <EcranConnexionCollaborateur
          key={messageConnexion}
          nomApplication={nomApplication}
          structureNom={etat.infoCollaborateur?.structure_nom}
          codeInvitation={etat.infoCollaborateur?.invite ?? ''}
          messageInitial={messageConnexion}
          outils={outilsConnexion}
          onConnecte={onConnecteCollaborateur}
        />
      )}
      {ecran === 'initialisation' && <EcranInitialisation nomApplication={nomApplication} onTermine={onInitialise} />}
      {ecran === 'verrouillage' && (
        <EcranVerrouillage nomApplication={nomApplication} comptes={etat.comptes} raison={etat.raison} onDeverrouille={onDeverrouille} />
      )}
    </div>
  );
}
