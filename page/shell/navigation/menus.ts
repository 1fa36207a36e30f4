// The entries of the side bar and of both drawers that lead to the workspace's tool screens, built
// from one table so that every menu applies the same rule: a screen is listed only when it is in this
// build, the account may open it (`ecranAutorise`), and it is not an owner-only entry on a
// collaborator page.
import type { DroitsRole } from '../../core/comptes/roles';
import type { NomIcone } from '../../ui/icones';
import type { CleEcran } from '../../ui/proprietesEcran';
import { ecranAutorise } from './garde';

export type Menu = 'laterale' | 'tiroirModules' | 'tiroirPlus';

interface EntreeEcran {
  icone: NomIcone;
  /** Label in each menu that lists the screen; the side bar's short label serves tablet widths. */
  libelles: Partial<Record<Menu, string>> & { lateraleCourt?: string };
  testIds?: Partial<Record<Menu, string>>;
  /** Not offered on a collaborator page even though the screen itself may be opened. */
  proprietaireSeul?: boolean;
}

const ENTREES: Partial<Record<CleEcran, EntreeEcran>> = {
  parametres: {
    icone: 'parametres',
    libelles: { tiroirModules: 'Paramètres', tiroirPlus: 'Paramètres' },
    testIds: { tiroirModules: 'drawer-parametres' },
  },
  mises_a_jour: {
    icone: 'rafraichir',
    libelles: { laterale: 'Mises à jour', lateraleCourt: 'MAJ', tiroirModules: 'Mises à jour & Nouveautés', tiroirPlus: 'Mises à jour & Nouveautés' },
    testIds: { laterale: 'nav-mises-a-jour', tiroirModules: 'drawer-mises-a-jour', tiroirPlus: 'drawer-plus-mises-a-jour' },
    proprietaireSeul: true,
  },
  equipe: {
    icone: 'equipe',
    libelles: { laterale: 'Équipe', tiroirModules: 'Équipe & Wi-Fi', tiroirPlus: 'Équipe & Wi-Fi' },
    testIds: { laterale: 'nav-equipe' },
  },
  journal: {
    icone: 'journal',
    libelles: { laterale: 'Audit', tiroirModules: 'Journal SHA-256', tiroirPlus: 'Audit SHA-256' },
    testIds: { laterale: 'nav-journal' },
  },
  formation: {
    icone: 'formation',
    libelles: { laterale: 'Formation', tiroirModules: 'Formation', tiroirPlus: 'Formation' },
    testIds: { laterale: 'nav-formation' },
  },
  aide: {
    icone: 'aide',
    libelles: { laterale: 'Aide', tiroirModules: 'Aide interactive', tiroirPlus: 'Aide' },
    testIds: { laterale: 'nav-aide' },
  },
  apropos: {
    icone: 'info',
    libelles: { laterale: 'À propos', tiroirModules: 'À propos', tiroirPlus: 'À propos' },
    testIds: { laterale: 'nav-apropos' },
  },
};

/** The tool screens of each menu, in the menu's order. */
const ORDRE: Record<Menu, readonly CleEcran[]> = {
  laterale: ['equipe', 'journal', 'formation', 'aide', 'mises_a_jour', 'apropos'],
  tiroirModules: ['parametres', 'mises_a_jour', 'equipe', 'journal', 'formation', 'aide', 'apropos'],
  tiroirPlus: ['parametres', 'mises_a_jour', 'equipe', 'journal', 'formation', 'aide', 'apropos'],
};

export interface EntreeMenu {
  ecran: CleEcran;
  icone: NomIcone;
  libelle: string;
  testId?: string;
}

export interface AccesMenu {
  droits: DroitsRole;
  modeCollaborateur: boolean;
  /** Whether a screen of a later feature is present in this build. */
  disponible(cle: CleEcran): boolean;
  /** Desktop widths: the side bar shows full labels. */
  bureau?: boolean;
}

/** Whether a menu lists the screen for this account on this page. */
export function ecranAuMenu(cle: CleEcran, acces: AccesMenu): boolean {
  const entree = ENTREES[cle];
  if (!entree) return false;
  if (entree.proprietaireSeul && acces.modeCollaborateur) return false;
  return acces.disponible(cle) && ecranAutorise(cle, acces.droits, acces.modeCollaborateur);
}

/** The tool entries of one menu, in order, each only when `ecranAuMenu` allows it. */
export function entreesMenu(menu: Menu, acces: AccesMenu): EntreeMenu[] {
  return ORDRE[menu]
    .filter((cle) => ecranAuMenu(cle, acces))
    .map((cle) => {
      const e = ENTREES[cle] as EntreeEcran;
      const court = menu === 'laterale' && !acces.bureau ? e.libelles.lateraleCourt : undefined;
      return { ecran: cle, icone: e.icone, libelle: court ?? e.libelles[menu] ?? '', testId: e.testIds?.[menu] };
    });
}
