// @vitest-environment jsdom
// The selection of the module list covers the listed records only: a search or a status filter that
// hides selected rows drops them from the selection, so its actions never reach records out of sight.
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { moduleParId } from '../core/catalogue';
import { db } from '../core/db';
import { enregistrerFiche, lireFiches } from '../core/store/enregistrement';
import { EcranModule } from './EcranModule';
import { enregistrerContexteListe } from './logique/contexteListe';

const m1 = moduleParId('module1')!;

beforeEach(async () => {
  window.scrollTo = () => undefined;
  localStorage.clear();
  // The list remembers its search and filter while the page lives: each case starts from a bare list.
  enregistrerContexteListe(m1.id, { recherche: '', filtreStatut: 'TOUS', triColonne: m1.triDefaut.colonne, triSens: m1.triDefaut.sens, scrollY: 0 });
  await Promise.all(db.tables.map((t) => t.clear()));
  for (const [code, statut] of [
    ['REU-1', 'Tenue'],
    ['REU-2', 'Tenue'],
    ['REU-3', 'Reportée'],
  ]) {
    await enregistrerFiche(m1.table, { code_reunion: code, statut }, 'admin');
  }
});
afterEach(cleanup);

const boutonSupprimer = () => screen.queryByRole('button', { name: /^Supprimer \(\d+\)$/ });

describe('selection and narrowed list', () => {
  test.each<[string, (liste: HTMLElement) => void, () => void]>([
    [
      'search',
      () => fireEvent.change(screen.getByTestId('recherche-module1'), { target: { value: 'REU-3' } }),
      () => fireEvent.change(screen.getByTestId('recherche-module1'), { target: { value: '' } }),
    ],
    [
      'status filter',
      () => fireEvent.change(screen.getByTestId('filtre-module1'), { target: { value: 'Reportée' } }),
      () => fireEvent.change(screen.getByTestId('filtre-module1'), { target: { value: 'TOUS' } }),
    ],
  ])('a %s that hides selected rows drops them; deleting touches the listed record only', async (_nom, restreindre, elargir) => {
    render(<EcranModule config={m1} utilisateur="admin" />);
    const liste = await screen.findByTestId('liste-module1');
    fireEvent.click(within(liste).getByLabelText('Tout sélectionner'));
    expect(boutonSupprimer()?.textContent).toBe('Supprimer (3)');

    restreindre(liste);
    expect(screen.getByTestId('compteur-module1').textContent).toBe('1 élément');
    expect(boutonSupprimer()?.textContent).toBe('Supprimer (1)');
    expect((within(screen.getByTestId('liste-module1')).getByLabelText('Tout sélectionner') as HTMLInputElement).checked).toBe(true);

    fireEvent.click(boutonSupprimer()!);
    expect(screen.getByRole('dialog').textContent).toContain('Voulez-vous supprimer définitivement 1 élément(s) sélectionné(s) ?');
    fireEvent.click(screen.getByTestId('confirmer-suppression'));
    await waitFor(() => expect(screen.getByTestId('message-info-module').textContent).toContain('1 élément(s) supprimé(s) définitivement.'));
    expect((await lireFiches(m1.table)).map((f) => f.code_reunion).sort()).toEqual(['REU-1', 'REU-2']);

    // The rows that were hidden come back unselected.
    elargir();
    await waitFor(() => expect(screen.getByTestId('compteur-module1').textContent).toBe('2 éléments'));
    expect(boutonSupprimer()).toBeNull();
    const cases = within(screen.getByTestId('liste-module1')).getAllByRole('checkbox') as HTMLInputElement[];
    expect(cases.map((c) => c.checked)).toEqual([false, false, false]);
  });

  test('widening the list again does not bring back a selection the narrower list dropped', async () => {
    render(<EcranModule config={m1} utilisateur="admin" />);
    const liste = await screen.findByTestId('liste-module1');
    fireEvent.click(within(liste).getByLabelText('Sélectionner REU-1'));
    fireEvent.click(within(liste).getByLabelText('Sélectionner REU-3'));
    expect(boutonSupprimer()?.textContent).toBe('Supprimer (2)');
    fireEvent.change(screen.getByTestId('recherche-module1'), { target: { value: 'REU-1' } });
    expect(boutonSupprimer()?.textContent).toBe('Supprimer (1)');
    fireEvent.change(screen.getByTestId('recherche-module1'), { target: { value: '' } });
    expect(boutonSupprimer()?.textContent).toBe('Supprimer (1)');
    expect((within(screen.getByTestId('liste-module1')).getByLabelText('Sélectionner REU-3') as HTMLInputElement).checked).toBe(false);
  });
});
