// The "module" screen as the shell hosts it: the module screen with the signed-in user and the shell's callbacks.
import { useCallback } from 'react';
import { moduleParId, catalogueModules } from '../../core/catalogue';
import { roleDuCompte } from '../../core/comptes/roles';
import { EcranModule } from '../../modules/EcranModule';
import type { Emplacements } from '../../ui/emplacements';
import type { ProprietesEcran } from '../../ui/proprietesEcran';
import type { VueModule } from '../../modules/types';
import { envoyerMutationCollaborateur } from '../collaborateur/clientPage';

interface Props extends ProprietesEcran {
  emplacements: Readonly<Emplacements>;
  moduleId: string;
  modeFormation: boolean;
  entrerFormation(): void;
  signalerVue(vue: VueModule, titre: string): void;
  signalerModification(modifie: boolean): void;
  donneesModifiees(): void;
}

export function EcranModuleShell({ c, emplacements, moduleId, modeFormation, entrerFormation, signalerVue, signalerModification, donneesModifiees }: Props) {
  const config = moduleParId(moduleId) ?? catalogueModules[0];
  const surVue = useCallback((vue: VueModule, titre: string) => signalerVue(vue, titre), [signalerVue]);
  return (
    <EcranModule
      config={config}
      utilisateur={c.compte.identifiant}
      role={roleDuCompte(c.compte)}
      devise={c.structure.devise}
      structure={c.structure}
      modeFormation={modeFormation}
      onEntrainerFormulaire={entrerFormation}
      onDonneesModifiees={donneesModifiees}
      onDirtyChange={signalerModification}
      onVueChange={surVue}
      emplacements={emplacements}
      tablesExternes={c.collaborateur?.tables}
      onMutationExterne={c.collaborateur ? envoyerMutationCollaborateur : undefined}
    />
  );
}
