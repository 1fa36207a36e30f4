// The two floating drawers: "Menu principal" (modules and tools) and "Menu Plus" (phone).
import { useEffect, useRef, type ReactNode } from 'react';
import { Icone } from '../../ui/Icone';
import { type PropsNavigation } from './BarreLaterale';
import { Entree } from './Entree';
import type { ContexteShell } from '../../ui/contexteShell';

interface PropsCommunes extends PropsNavigation {
  fermer(): void;
}

function Panneau({
  id,
  libelle,
  titre,
  prefixe,
  className,
  fermer,
  children,
}: {
  id: string;
  libelle: string;
  titre: string;
  prefixe: 'modules' | 'plus';
  className: string;
  fermer(): void;
  children: ReactNode;
}) {
  const panneau = useRef<HTMLElement>(null);
  useEffect(() => {
    const precedent = document.activeElement as HTMLElement | null;
    panneau.current?.querySelector<HTMLElement>('.talvor-corps-tiroir button')?.focus();
    const touche = (e: KeyboardEvent) => {
      if (e.key === 'Escape') {
        e.stopPropagation();
        fermer();
      }
    };
    window.addEventListener('keydown', touche);
    return () => {
      window.removeEventListener('keydown', touche);
      if (precedent && document.contains(precedent)) precedent.focus();
    };
  }, [fermer]);
  return (
    <>
      <div className="talvor-voile-tiroir" onClick={fermer} aria-hidden="true" />
      <aside ref={panneau} id={id} className={`talvor-tiroir ${className}`} aria-label={libelle} data-testid={`drawer-${prefixe}`}>
        <div className="talvor-barre-tiroir" data-testid={`barre-drawer-${prefixe}`}>
          <button type="button" className="talvor-btn-icone" aria-label="Retour" data-testid={`retour-drawer-${prefixe}`} onClick={fermer}>
            <Icone nom="chevron-gauche" />
          </button>
          <span className="talvor-titre-tiroir">{titre}</span>
          <button type="button" className="talvor-btn-icone" aria-label="Fermer" data-testid={`fermer-drawer-${prefixe}`} onClick={fermer}>
            <Icone nom="fermer" />
          </button>
        </div>
        <div className="talvor-corps-tiroir">{children}</div>
      </aside>
    </>
  );
}

function Section({ titre, children }: { titre: string; children: ReactNode }) {
  return (
    <section className="talvor-section-tiroir" aria-label={titre}>
      <h2>{titre}</h2>
      {children}
    </section>
  );
}

function EntreeTheme({ c, fermer, testId }: { c: ContexteShell; fermer(): void; testId?: string }) {
  return (
    <Entree
      icone={c.theme === 'clair' ? 'mode-sombre' : 'mode-clair'}
      libelle={c.theme === 'clair' ? 'Mode sombre' : 'Mode clair'}
      testId={testId}
      onClick={() => {
        c.basculerTheme();
        fermer();
      }}
    />
  );
}

export function TiroirModules(p: PropsCommunes) {
  const { c } = p;
  const collab = c.modeCollaborateur;
  return (
    <Panneau id="talvor-drawer-modules" libelle="Menu principal" titre="Modules" prefixe="modules" className="talvor-tiroir-modules" fermer={p.fermer}>
      <Section titre="Navigation">
        <Entree icone="dashboard" libelle="Tableau de bord" actif={p.ecran === 'accueil'} onClick={p.accueil} />
      </Section>
      <Section titre="Modules métier">
        {p.modules.map((m) => (
          <Entree key={m.id} icone={m.icone} libelle={m.nom} actif={p.ecran === 'module' && p.moduleId === m.id} onClick={() => p.ouvrirModule(m.id)} />
        ))}
      </Section>
      <Section titre="Compte, Outils & Administration">
        {c.droits.peutGererParametres && !collab && (
          <Entree icone="parametres" libelle="Paramètres" testId="drawer-parametres" actif={p.ecran === 'parametres'} onClick={() => p.allerA('parametres')} />
        )}
        {p.disponible('mises_a_jour') && !collab && (
          <Entree icone="rafraichir" libelle="Mises à jour & Nouveautés" testId="drawer-mises-a-jour" pastille={p.rappelMaj} onClick={() => p.allerA('mises_a_jour')} />
        )}
        {p.disponible('equipe') && c.droits.peutGererEquipe && !collab && (
          <Entree icone="equipe" libelle="Équipe & Wi-Fi" onClick={() => p.allerA('equipe')} />
        )}
        {c.droits.peutVoirAudit && !collab && (
          <Entree icone="journal" libelle="Journal SHA-256" actif={p.ecran === 'journal'} onClick={() => p.allerA('journal')} />
        )}
        {p.disponible('formation') && <Entree icone="formation" libelle="Formation" onClick={() => p.allerA('formation')} />}
        {p.disponible('aide') && <Entree icone="aide" libelle="Aide interactive" onClick={() => p.allerA('aide')} />}
        <Entree icone="info" libelle="À propos" actif={p.ecran === 'apropos'} onClick={() => p.allerA('apropos')} />
      </Section>
      <Section titre="Session & Affichage">
        <EntreeTheme c={c} fermer={p.fermer} testId="drawer-theme" />
        <Entree icone="cadenas" libelle={collab ? 'Déconnexion Wi-Fi' : 'Verrouiller la session'} destructif onClick={c.verrouiller} />
      </Section>
    </Panneau>
  );
}

export function TiroirPlus(p: PropsCommunes) {
  const { c } = p;
  const collab = c.modeCollaborateur;
  return (
    <Panneau id="talvor-drawer-plus" libelle="Menu Plus" titre="Plus" prefixe="plus" className="talvor-tiroir-plus" fermer={p.fermer}>
      <Section titre="Autres modules">
        {p.modules.slice(3).map((m) => (
          <Entree key={m.id} icone={m.icone} libelle={m.nom} actif={p.ecran === 'module' && p.moduleId === m.id} onClick={() => p.ouvrirModule(m.id)} />
        ))}
      </Section>
      <Section titre="Compte, Outils & Administration">
        <Entree icone="dashboard" libelle="Tableau de bord" actif={p.ecran === 'accueil'} onClick={p.accueil} />
        {c.droits.peutGererParametres && !collab && (
          <Entree icone="parametres" libelle="Paramètres" actif={p.ecran === 'parametres'} onClick={() => p.allerA('parametres')} />
        )}
        {p.disponible('mises_a_jour') && !collab && (
          <Entree icone="rafraichir" libelle="Mises à jour & Nouveautés" testId="drawer-plus-mises-a-jour" pastille={p.rappelMaj} onClick={() => p.allerA('mises_a_jour')} />
        )}
        {p.disponible('equipe') && c.droits.peutGererEquipe && !collab && (
          <Entree icone="equipe" libelle="Équipe & Wi-Fi" onClick={() => p.allerA('equipe')} />
        )}
        {c.droits.peutVoirAudit && !collab && (
          <Entree icone="journal" libelle="Audit SHA-256" actif={p.ecran === 'journal'} onClick={() => p.allerA('journal')} />
        )}
        {p.disponible('formation') && <Entree icone="formation" libelle="Formation" onClick={() => p.allerA('formation')} />}
        {p.disponible('aide') && <Entree icone="aide" libelle="Aide" onClick={() => p.allerA('aide')} />}
        <Entree icone="info" libelle="À propos" actif={p.ecran === 'apropos'} onClick={() => p.allerA('apropos')} />
      </Section>
      <Section titre="Affichage & Session">
        <EntreeTheme c={c} fermer={p.fermer} />
        <Entree icone="cadenas" libelle={collab ? 'Déconnexion Wi-Fi' : 'Verrouiller'} destructif onClick={c.verrouiller} />
      </Section>
    </Panneau>
  );
}
