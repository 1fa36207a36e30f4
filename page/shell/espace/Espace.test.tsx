// @vitest-environment jsdom
// The workspace with the training, help and updates screens in place: menu entries, the update
// reminder dot, the installed-version card, practice from the training screen.
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Compte } from '../../core/comptes/compte';
import { droitsRole } from '../../core/comptes/roles';
import { CLE_ANCRE_RAPPEL_MAJ, CLE_DERNIERE_VERIFICATION_MAJ, CLE_DERNIERE_VERSION_VUE, CLE_VERSION_A_ANNONCER } from '../../core/stockage/cles';
import { statutPartageParDefaut } from '../../core/partage/statut';
import { STRUCTURE_DEFAUT } from '../../core/structure/structure';
import { viderBase } from '../../essais/base';
import type { Disposition } from '../../ui/affichage';
import type { ContexteShell } from '../../ui/contexteShell';
import { ContexteServices } from '../../ui/services';
import { servicesLocaux } from '../servicesLocaux';
import { Espace } from './Espace';

const compte: Compte = {
  id: 'c1',
  identifiant: 'admin',
  nom_affiche: 'Awa',
  nom_complet: 'Awa Mbemba',
  role: 'proprietaire',
  sel_hex: '00',
  pin_hash_hex: '00',
  actif: true,
  cree_le: '2026-12-01T00:00:00.000Z',
};

function contexte(disposition: Disposition, modeCollaborateur = false): ContexteShell {
  return {
    nomApplication: 'TALVOR Velisa Pro',
    compte,
    droits: droitsRole('proprietaire'),
    libelleRole: 'Propriétaire',
    modeCollaborateur,
    structure: STRUCTURE_DEFAUT,
    modifierStructure: () => undefined,
    compteurs: {},
    recompter: async () => undefined,
    theme: 'clair',
    basculerTheme: () => undefined,
    verrouiller: () => undefined,
    disposition,
    affichage: { hauteurChampPx: 44, espacementLibellePx: 8, personnaliseParUtilisateur: false, versionSchema: 2 },
    modifierAffichage: () => undefined,
    statutPartage: statutPartageParDefaut(),
    modifierStatutPartage: () => undefined,
    invitations: [],
    prefixeTelephone: '',
  } as ContexteShell;
}

function monter(disposition: Disposition = 'bureau', modeCollaborateur = false) {
  return render(
    <ContexteServices.Provider value={servicesLocaux}>
      <Espace contexte={contexte(disposition, modeCollaborateur)} relais={null} versionDonnees={0} />
    </ContexteServices.Provider>,
  );
}

const JOUR = 24 * 3600 * 1000;
const pastille = (testId: string) => screen.getByTestId(testId).querySelector('.talvor-pastille');

beforeEach(async () => {
  window.scrollTo = () => undefined;
  localStorage.clear();
  await viderBase();
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('rappel de mise à jour', () => {
  it('première fois : ancre posée, pas de pastille', () => {
    monter();
    expect(pastille('nav-mises-a-jour')).toBeNull();
    expect(localStorage.getItem(CLE_ANCRE_RAPPEL_MAJ)).toMatch(/^\d+$/);
  });

  it('31 jours sans vérification : pastille sur la barre et dans le tiroir Plus ; une vérification l’efface', async () => {
    localStorage.setItem(CLE_DERNIERE_VERIFICATION_MAJ, String(Date.now() - 31 * JOUR));
    const vue = monter();
    expect(pastille('nav-mises-a-jour')).not.toBeNull();
    vue.unmount();
    monter('telephone');
    fireEvent.click(screen.getByTestId('btn-nav-plus'));
    expect(pastille('drawer-plus-mises-a-jour')).not.toBeNull();
    fireEvent.click(screen.getByTestId('drawer-plus-mises-a-jour'));
    vi.stubGlobal('fetch', () => Promise.reject(new TypeError('Failed to fetch')));
    fireEvent.click(await screen.findByTestId('btn-verifier-mises-a-jour'));
    await screen.findByTestId('erreur-maj');
    // The updates screen has no bottom bar: the modules drawer shows the same entry.
    fireEvent.click(screen.getByTestId('bouton-menu-mobile'));
    expect(pastille('drawer-mises-a-jour')).toBeNull();
  });

  it('29 jours : pas de pastille', () => {
    localStorage.setItem(CLE_DERNIERE_VERIFICATION_MAJ, String(Date.now() - 29 * JOUR));
    monter();
    expect(pastille('nav-mises-a-jour')).toBeNull();
  });

  it('collaborateur : ni entrée, ni écran des mises à jour ; formation et aide restent', () => {
    localStorage.setItem(CLE_DERNIERE_VERIFICATION_MAJ, String(Date.now() - 90 * JOUR));
    monter('bureau', true);
    expect(screen.queryByTestId('nav-mises-a-jour')).toBeNull();
    fireEvent.click(screen.getByTestId('nav-aide'));
    expect(screen.getByTestId('ecran-aide')).toBeTruthy();
    expect(screen.queryByTestId('aide-ouvrir-mises-a-jour')).toBeNull();
    fireEvent.click(screen.getByTestId('nav-formation'));
    expect(screen.getByTestId('ecran-formation')).toBeTruthy();
  });
});

describe('carte de la version installée', () => {
  it('installation neuve : rien d’annoncé, la version vue est notée', () => {
    monter();
    expect(screen.queryByTestId('carte-version-installee')).toBeNull();
    expect(localStorage.getItem(CLE_DERNIERE_VERSION_VUE)).toBe('2.1.0');
  });

  it('après 2.0.9 : annoncée à chaque démarrage jusqu’à la lecture du journal', async () => {
    localStorage.setItem(CLE_DERNIERE_VERSION_VUE, '2.0.9');
    monter().unmount();
    monter();
    expect(screen.getByTestId('carte-version-installee').textContent).toContain('Version 2.1.0 installée');
    fireEvent.click(screen.getByText('Lire le journal des mises à jour'));
    expect(await screen.findByTestId('ecran-mises-a-jour')).toBeTruthy();
    expect(localStorage.getItem(CLE_VERSION_A_ANNONCER)).toBeNull();
    expect(localStorage.getItem(CLE_DERNIERE_VERSION_VUE)).toBe('2.1.0');
    cleanup();
    monter();
    expect(screen.queryByTestId('carte-version-installee')).toBeNull();
  });

  it('« Fermer » acquitte aussi', () => {
    localStorage.setItem(CLE_VERSION_A_ANNONCER, '2.1.0');
    monter();
    fireEvent.click(screen.getByTestId('carte-version-installee').querySelectorAll('button')[1]);
    expect(screen.queryByTestId('carte-version-installee')).toBeNull();
    expect(localStorage.getItem(CLE_VERSION_A_ANNONCER)).toBeNull();
  });
});

describe('formation depuis le menu', () => {
  it('s’entraîner ouvre le module en mode formation ; revenir au mode opérationnel', async () => {
    monter();
    fireEvent.click(screen.getByTestId('nav-formation'));
    fireEvent.click(await screen.findByTestId('entrainer-module2'));
    expect(screen.getByText('Mode formation — Données fictives isolées')).toBeTruthy();
    await waitFor(() => expect(screen.getByTestId('nav-module2').getAttribute('aria-current')).toBe('page'));
    fireEvent.click(screen.getByText('Revenir au mode opérationnel'));
    expect(screen.queryByText('Mode formation — Données fictives isolées')).toBeNull();
  });

  it('le bouton des paramètres mène aux mises à jour', async () => {
    monter();
    fireEvent.click(screen.getByTestId('bouton-parametres'));
    fireEvent.click(await screen.findByText('Mises à jour & Nouveautés', { selector: 'button' }));
    expect(await screen.findByTestId('ecran-mises-a-jour')).toBeTruthy();
  });
});
