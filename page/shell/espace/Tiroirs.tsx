// The two floating drawers: "Menu principal" (modules and tools) and "Menu Plus" (phone).
import { useEffect, useRef, type ReactNode } from 'react';
import { Icone } from '../../ui/Icone';
import { type PropsNavigation } from './BarreLaterale';
import { entreesMenu } from '../navigation/menus';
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

/** The tool screens of a drawer, built like the side bar's. */
function EntreesOutils({ menu, ...p }: PropsCommunes & { menu: 'tiroirModules' | 'tiroirPlus' }) {
  const acces = { droits: p.c.droits, modeCollaborateur: p.c.modeCollaborateur, disponible: p.disponible };
  return (
    <>
      {entreesMenu(menu, acces).map((e) => (
        <Entree
          key={e.ecran}
          icone={e.icone}
          libelle={e.libelle}
          testId={e.testId}
          actif={p.ecran === e.ecran}
          pastille={e.ecran === 'mises_a_jour' && p.rappelMaj}
          onClick={() => p.allerA(e.ecran)}
        />
      ))}
    </>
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
        <EntreesOutils menu="tiroirModules" {...p} />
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
        <EntreesOutils menu="tiroirPlus" {...p} />
      </Section>
      <Section titre="Affichage & Session">
        <EntreeTheme c={c} fermer={p.fermer} />
        <Entree icone="cadenas" libelle={collab ? 'Déconnexion Wi-Fi' : 'Verrouiller'} destructif onClick={c.verrouiller} />
      </Section>
    </Panneau>
  );
}
