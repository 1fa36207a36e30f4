// Side bar of tablet and desktop widths.
import { entreesMenu } from '../navigation/menus';
import { Entree } from './Entree';
import type { ContexteShell } from '../../ui/contexteShell';
import type { DefinitionModule } from '../../core/catalogue';
import type { CleEcran } from '../../ui/proprietesEcran';

/** What the side bar and the drawers need to list and open the screens. */
export interface PropsNavigation {
  c: ContexteShell;
  modules: readonly DefinitionModule[];
  ecran: CleEcran;
  moduleId: string;
  disponible(cle: CleEcran): boolean;
  rappelMaj: boolean;
  allerA(cle: CleEcran): void;
  accueil(): void;
  ouvrirModule(id: string): void;
}

export function BarreLaterale({ c, modules, ecran, moduleId, disponible, rappelMaj, allerA, accueil, ouvrirModule }: PropsNavigation) {
  const bureau = c.disposition === 'bureau';
  return (
    <div className="talvor-laterale-fond">
      <nav className="talvor-laterale" aria-label="Navigation principale">
        <Entree icone="accueil" libelle="Accueil" testId="nav-accueil" actif={ecran === 'accueil'} onClick={accueil} />
        <div className="talvor-separateur" />
        {modules.map((m) => (
          <Entree
            key={m.id}
            icone={m.icone}
            libelle={bureau ? m.nom : m.nomCourt || m.nom}
            titre={m.nom}
            testId={`nav-${m.id}`}
            actif={ecran === 'module' && moduleId === m.id}
            onClick={() => ouvrirModule(m.id)}
          />
        ))}
        <div className="talvor-separateur" />
        {entreesMenu('laterale', { droits: c.droits, modeCollaborateur: c.modeCollaborateur, disponible, bureau }).map((e) => (
          <Entree
            key={e.ecran}
            icone={e.icone}
            libelle={e.libelle}
            testId={e.testId}
            actif={ecran === e.ecran}
            pastille={e.ecran === 'mises_a_jour' && rappelMaj}
            onClick={() => allerA(e.ecran)}
          />
        ))}
      </nav>
    </div>
  );
}
