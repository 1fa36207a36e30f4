// Side bar of tablet and desktop widths.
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
  const collab = c.modeCollaborateur;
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
        {disponible('equipe') && c.droits.peutGererEquipe && !collab && (
          <Entree icone="equipe" libelle="Équipe" testId="nav-equipe" actif={ecran === 'equipe'} onClick={() => allerA('equipe')} />
        )}
        {disponible('journal') && c.droits.peutVoirAudit && !collab && (
          <Entree icone="journal" libelle="Audit" testId="nav-journal" actif={ecran === 'journal'} onClick={() => allerA('journal')} />
        )}
        {disponible('formation') && (
          <Entree icone="formation" libelle="Formation" testId="nav-formation" actif={ecran === 'formation'} onClick={() => allerA('formation')} />
        )}
        {disponible('aide') && <Entree icone="aide" libelle="Aide" testId="nav-aide" actif={ecran === 'aide'} onClick={() => allerA('aide')} />}
        {disponible('mises_a_jour') && !collab && (
          <Entree
            icone="rafraichir"
            libelle={bureau ? 'Mises à jour' : 'MAJ'}
            testId="nav-mises-a-jour"
            actif={ecran === 'mises_a_jour'}
            pastille={rappelMaj}
            onClick={() => allerA('mises_a_jour')}
          />
        )}
        <Entree icone="info" libelle="À propos" testId="nav-apropos" actif={ecran === 'apropos'} onClick={() => allerA('apropos')} />
      </nav>
    </div>
  );
}
