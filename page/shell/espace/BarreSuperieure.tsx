// Sticky top bar: back (tablet), menu (below desktop), fold (desktop), logo, name, theme, settings, lock.
import { useLayoutEffect, useRef } from 'react';
import { Icone } from '../../ui/Icone';
import { ajusterTaillePolice } from '../affichage/ajusterTaillePolice';
import type { ContexteShell } from '../../ui/contexteShell';

interface Props {
  c: ContexteShell;
  ecranAccueil: boolean;
  tiroirModules: boolean;
  laterRepliee: boolean;
  onRetour(): void;
  onMenu(): void;
  onReplier(): void;
  onParametres(): void;
}

export function BarreSuperieure({ c, ecranAccueil, tiroirModules, laterRepliee, onRetour, onMenu, onReplier, onParametres }: Props) {
  const titre = useRef<HTMLSpanElement>(null);
  const telephone = c.disposition === 'telephone';
  const bureau = c.disposition === 'bureau';
  const tablette = c.disposition === 'tablette';

  useLayoutEffect(() => {
    const el = titre.current;
    if (!el) return;
    if (!telephone) {
      el.style.fontSize = '';
      return;
    }
    const ajuster = () => ajusterTaillePolice(el, 10, 16.5);
    ajuster();
    window.addEventListener('resize', ajuster);
    return () => window.removeEventListener('resize', ajuster);
  }, [telephone, c.nomApplication]);

  const libelleVerrou = c.modeCollaborateur ? 'Déconnecter la session Wi-Fi' : 'Verrouiller la session';
  const bulleVerrou = `${c.modeCollaborateur ? 'Déconnexion (' : 'Verrouiller ('}${c.compte.identifiant})`;

  return (
    <header className="talvor-barre-sup">
      {tablette && !ecranAccueil && (
        <button type="button" className="talvor-btn-icone" aria-label="Retour" title="Retour" data-testid="btn-retour-header" onClick={onRetour}>
          <Icone nom="chevron-gauche" />
        </button>
      )}
      {!bureau && (
        <button
          type="button"
          className="talvor-btn-icone talvor-btn-menu"
          aria-label="Menu principal"
          aria-expanded={tiroirModules}
          aria-controls="talvor-drawer-modules"
          data-testid="bouton-menu-mobile"
          onClick={onMenu}
        >
          <Icone nom="menu" />
          {!telephone && <span>Modules</span>}
        </button>
      )}
      {bureau && (
        <button type="button" className="talvor-btn-icone talvor-btn-menu" data-testid="bouton-replier-menu" onClick={onReplier} aria-pressed={laterRepliee}>
          <Icone nom="menu" />
          <span>{laterRepliee ? 'Afficher menu' : 'Masquer menu'}</span>
        </button>
      )}
      <img className="talvor-logo-app" src="./favicon.svg" alt={`Logo HDR ${c.nomApplication}`} data-testid="logo-app-hdr" />
      {bureau && (
        <span className="talvor-badge-editeur">
          <img src="./medias/logos/logo-velisa-hdr.svg" alt="TALVOR" height={22} onError={(e) => (e.currentTarget.style.display = 'none')} />
        </span>
      )}
      <span ref={titre} className="talvor-titre-app" data-testid="titre-app-header">
        {c.nomApplication}
      </span>
      <span className="talvor-espaceur" />
      {!telephone && (
        <button type="button" className="talvor-btn-icone" aria-label="Changer de thème" title="Changer de thème" data-testid="bouton-theme" onClick={c.basculerTheme}>
          <Icone nom={c.theme === 'clair' ? 'mode-sombre' : 'mode-clair'} />
        </button>
      )}
      {!telephone && c.droits.peutGererParametres && !c.modeCollaborateur && (
        <button type="button" className="talvor-btn-icone" aria-label="Paramètres" title="Paramètres" data-testid="bouton-parametres" onClick={onParametres}>
          <Icone nom="parametres" />
        </button>
      )}
      <button type="button" className="talvor-btn-icone talvor-btn-verrou" aria-label={libelleVerrou} title={bulleVerrou} data-testid="bouton-verrouiller" onClick={c.verrouiller}>
        <Icone nom="cadenas" />
      </button>
    </header>
  );
}
