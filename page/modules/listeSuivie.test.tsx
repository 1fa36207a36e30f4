// @vitest-environment jsdom
// The module list follows records written elsewhere (a collaborator's change saved by the owner's relay,
// another screen) without being told: the kept list of the table hears every committed write.
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, expect, test } from 'vitest';
import { moduleParId } from '../core/catalogue';
import { db } from '../core/db';
import { enregistrerFiche, supprimerFiches } from '../core/store';
import { EcranModule } from './EcranModule';
import { enregistrerContexteListe } from './logique/contexteListe';

const m3 = moduleParId('module3')!;

beforeEach(async () => {
  window.scrollTo = () => undefined;
  localStorage.clear();
  enregistrerContexteListe(m3.id, { recherche: '', filtreStatut: 'TOUS', triColonne: '', triSens: 'asc', scrollY: 0 });
  await Promise.all(db.tables.map((t) => t.clear()));
});
afterEach(cleanup);

const noms = () =>
  within(screen.getByTestId('liste-module3'))
    .queryAllByRole('row')
    .map((r) => r.textContent ?? '')
    .filter((t) => /Frère|Sœur/.test(t))
    .map((t) => /(Frère|Sœur) [A-Z][a-z]+/.exec(t)![0]);

test('a search on screen follows records written elsewhere: added, edited, deleted', async () => {
  const paul = await enregistrerFiche(m3.table, { nom_complet: 'Frère Paul', code_membre: 'M-1', montant_attendu: 1000 }, 'admin');
  await enregistrerFiche(m3.table, { nom_complet: 'Sœur Ruth', code_membre: 'M-2', montant_attendu: 1000 }, 'admin');
  render(<EcranModule config={m3} utilisateur="admin" />);
  await screen.findByTestId('liste-module3');
  expect(noms()).toEqual(['Sœur Ruth', 'Frère Paul']);

  fireEvent.change(screen.getByTestId('recherche-module3'), { target: { value: 'frere' } });
  expect(noms()).toEqual(['Frère Paul']);

  // Written by another party while the search is on screen.
  const jean = await enregistrerFiche(m3.table, { nom_complet: 'Frère Jean', code_membre: 'M-3', montant_attendu: 1000 }, 'relais');
  await waitFor(() => expect(noms()).toEqual(['Frère Jean', 'Frère Paul']));
  await enregistrerFiche(m3.table, { ...paul, op_uuid: '', nom_complet: 'Sœur Pauline' }, 'relais');
  await waitFor(() => expect(noms()).toEqual(['Frère Jean']));
  await supprimerFiches(m3.table, [jean.id], 'relais');
  await waitFor(() => expect(screen.getByText('Aucun résultat ne correspond à votre recherche ou à vos filtres.')).toBeTruthy());

  fireEvent.change(screen.getByTestId('recherche-module3'), { target: { value: '' } });
  expect(noms()).toEqual(['Sœur Pauline', 'Sœur Ruth']);
});
