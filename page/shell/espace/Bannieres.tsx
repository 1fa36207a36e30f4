// The banners above the workspace's bars: the collaborator's session and conflicts, and training mode.
import { BanniereCollaborateur } from '../../team/collaborateur/ecrans';
import type { ContexteShell } from '../../ui/contexteShell';
import { ConflitsCollaborateur } from '../collaborateur/ConflitsCollaborateur';
import { clientCollaborateur } from '../collaborateur/clientPage';
import { LimiteErreur } from '../erreurs/LimiteErreur';

interface Props {
  c: ContexteShell;
  modeFormation: boolean;
  quitterFormation(): void;
}

export function Bannieres({ c, modeFormation, quitterFormation }: Props) {
  return (
    <>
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
          <button type="button" className="talvor-btn talvor-btn-petit" onClick={quitterFormation}>
            Revenir au mode opérationnel
          </button>
        </div>
      )}
    </>
  );
}
