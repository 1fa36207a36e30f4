import { describe, expect, it } from 'vitest';
import { ROLES, droitsRole } from '../../core/comptes/roles';
import type { CleEcran } from '../../ui/proprietesEcran';
import { ecranAutorise } from './garde';
import { entreesMenu, type Menu } from './menus';

const MENUS: Menu[] = ['laterale', 'tiroirModules', 'tiroirPlus'];
const tout = () => true;
const cles = (menu: Menu, role: string, collab: boolean, disponible: (cle: CleEcran) => boolean = tout) =>
  entreesMenu(menu, { droits: droitsRole(role), modeCollaborateur: collab, disponible, bureau: true }).map((e) => e.ecran);

describe('menus of the tool screens', () => {
  it('the side bar and both drawers list the same screens for every role and page (settings: drawers only)', () => {
    for (const role of ROLES) {
      for (const collab of [false, true]) {
        const laterale = cles('laterale', role, collab);
        expect(cles('tiroirModules', role, collab).filter((c) => c !== 'parametres').sort(), `${role} ${collab}`).toEqual([...laterale].sort());
        expect(cles('tiroirPlus', role, collab), `${role} ${collab}`).toEqual(cles('tiroirModules', role, collab));
      }
    }
  });

  it('a screen missing from this build is in no menu, whatever the rights (the journal included)', () => {
    const sansJournal = (cle: CleEcran) => cle !== 'journal';
    for (const menu of MENUS) {
      expect(cles(menu, 'proprietaire', false)).toContain('journal');
      expect(cles(menu, 'proprietaire', false, sansJournal)).not.toContain('journal');
    }
  });

  it('every listed screen is one the account may open', () => {
    for (const role of ROLES) {
      for (const collab of [false, true]) {
        for (const menu of MENUS) {
          for (const cle of cles(menu, role, collab)) expect(ecranAutorise(cle, droitsRole(role), collab), `${menu} ${role} ${cle}`).toBe(true);
        }
      }
    }
  });

  it.each([
    ['proprietaire', false, ['parametres', 'mises_a_jour', 'equipe', 'journal', 'formation', 'aide', 'apropos']],
    ['gestionnaire', false, ['mises_a_jour', 'journal', 'formation', 'aide', 'apropos']],
    ['operateur', false, ['mises_a_jour', 'formation', 'aide', 'apropos']],
    ['lecteur', false, ['mises_a_jour', 'formation', 'aide', 'apropos']],
    ['proprietaire', true, ['formation', 'aide', 'apropos']],
  ] as const)('modules drawer of a %s (collaborator page: %s)', (role, collab, attendu) => {
    expect(cles('tiroirModules', role, collab)).toEqual(attendu);
  });

  it('labels and identifiers of each menu', () => {
    const acces = { droits: droitsRole('proprietaire'), modeCollaborateur: false, disponible: tout };
    const journal = (menu: Menu, bureau = true) => entreesMenu(menu, { ...acces, bureau }).find((e) => e.ecran === 'journal');
    expect(journal('laterale')).toEqual({ ecran: 'journal', icone: 'journal', libelle: 'Audit', testId: 'nav-journal' });
    expect(journal('tiroirModules')?.libelle).toBe('Journal SHA-256');
    expect(journal('tiroirPlus')?.libelle).toBe('Audit SHA-256');
    const maj = (menu: Menu, bureau: boolean) => entreesMenu(menu, { ...acces, bureau }).find((e) => e.ecran === 'mises_a_jour');
    expect(maj('laterale', true)).toMatchObject({ libelle: 'Mises à jour', testId: 'nav-mises-a-jour' });
    expect(maj('laterale', false)?.libelle).toBe('MAJ');
    expect(maj('tiroirModules', false)).toMatchObject({ libelle: 'Mises à jour & Nouveautés', testId: 'drawer-mises-a-jour' });
    expect(maj('tiroirPlus', false)?.testId).toBe('drawer-plus-mises-a-jour');
  });
});
