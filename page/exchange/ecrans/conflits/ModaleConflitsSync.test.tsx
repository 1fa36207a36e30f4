// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ChoixConflit, ConflitSync, Fiche } from '../../../core/store';
import { ajouterConflitsEnAttente, conflitsEnAttente, retirerPremierConflit, viderConflits } from '../../conflits';
import { ModaleConflitsSync } from './ModaleConflitsSync';
import { useConflitsEnAttente } from './useConflits';

const fiche = (id: string, version: number, theme: string): Fiche =>
  ({ id, op_uuid: 'x', version_enregistrement: version, cree_le: '', modifie_le: '', est_exemple: false, est_formation: false, theme_rencontre: theme, participants_presents: 3 }) as Fiche;
const conflit = (id: string, source: ConflitSync['source'] = 'paquet'): ConflitSync => ({ table: 'reunions_priere', id, local: fiche(id, 4, 'Ici'), distant: fiche(id, 5, 'Là'), source });

function Banc({ resoudre }: { resoudre(c: ConflitSync, choix: ChoixConflit): Promise<void> }) {
  return <ModaleConflitsSync file={useConflitsEnAttente()} resoudre={resoudre} reporter={viderConflits} />;
}

beforeEach(() => viderConflits());
afterEach(cleanup);

describe('ModaleConflitsSync', () => {
  it('shows the first conflict, moves on after each choice, and disables its buttons while one applies', async () => {
    let terminer: () => void = () => undefined;
    const resoudre = vi.fn((_c: ConflitSync, _choix: ChoixConflit) => new Promise<void>((r) => (terminer = r)).then(retirerPremierConflit));
    ajouterConflitsEnAttente([conflit('abcdef0123456789', 'wifi'), conflit('r2')]);
    render(<Banc resoudre={resoudre} />);
    const modale = screen.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });
    expect(within(modale).getByText('Conflit de synchronisation (2 restants)')).toBeTruthy();
    expect(modale.textContent).toContain('Module : Réunions hebdomadaires & Louange · Fiche abcdef012345 · Conflit Wi-Fi (HTTP 409)');
    expect(within(modale).getByText('Ma version locale (v4)')).toBeTruthy();
    const lignes = within(screen.getByTestId('table-conflit')).getAllByRole('row').slice(1);
    expect(lignes.map((l) => l.className)).toEqual(['talvor-conflit-differe', '']);

    fireEvent.click(screen.getByTestId('conflit-garder-local'));
    expect(resoudre).toHaveBeenCalledWith(conflitsEnAttente()[0], 'local');
    for (const b of within(modale).getAllByRole('button')) expect((b as HTMLButtonElement).disabled).toBe(true);
    terminer();
    await waitFor(() => expect(screen.getByText('Conflit de synchronisation (1 restant)')).toBeTruthy());
    expect(screen.getByText('Conflit paquet local (.json)')).toBeTruthy();
    expect((screen.getByTestId('conflit-prendre-distant') as HTMLButtonElement).disabled).toBe(false);
  });

  it('"Reporter" drops every pending conflict; an empty queue draws nothing', () => {
    ajouterConflitsEnAttente([conflit('a'), conflit('b'), conflit('c')]);
    const resoudre = vi.fn(async () => undefined);
    render(<Banc resoudre={resoudre} />);
    fireEvent.click(screen.getByText('Reporter'));
    expect(screen.queryByTestId('modal-conflits-sync')).toBeNull();
    expect(conflitsEnAttente()).toEqual([]);
    expect(resoudre).not.toHaveBeenCalled();
  });

  it('a failed choice leaves the conflict first and the buttons usable again', async () => {
    ajouterConflitsEnAttente([conflit('a')]);
    render(<Banc resoudre={() => Promise.reject(new Error('disque plein'))} />);
    fireEvent.click(screen.getByTestId('conflit-prendre-distant'));
    await waitFor(() => expect((screen.getByTestId('conflit-prendre-distant') as HTMLButtonElement).disabled).toBe(false));
    expect(conflitsEnAttente().map((c) => c.id)).toEqual(['a']);
  });
});
