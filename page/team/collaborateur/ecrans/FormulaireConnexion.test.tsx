// @vitest-environment jsdom
// While the sign-in runs (seconds on a phone without WebCrypto), the form says so and refuses a
// second press; the line goes when the answer comes.
import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { TEXTES_CONNEXION, type CompteConnu, type Outils } from '../connexion';
import { FormulaireConnexion } from './FormulaireConnexion';

const COMPTE: CompteConnu = { identifiant: 'marie', nom: 'Marie Ngoma', sel: '00'.repeat(16), aMotDePasse: true, premierAcces: false, code: '482913' };

afterEach(cleanup);

describe('FormulaireConnexion', () => {
  it('shows the progress line from the press to the answer', async () => {
    const hachages: (() => void)[] = [];
    const erreurs: string[] = [];
    const outils: Outils = {
      transport: async () => ({ statut: 401, typeContenu: 'application/json', corps: { ok: false, erreur: 'Code PIN incorrect.' } }),
      hacher: (secret) => new Promise((fini) => hachages.push(() => fini(`h-${secret}`))),
      nouveauSel: () => '11'.repeat(16),
      libelleAppareil: 'Téléphone',
    };
    render(<FormulaireConnexion outils={outils} compte={COMPTE} onCompte={() => undefined} onErreur={(m) => erreurs.push(m)} onConnecte={() => undefined} />);
    expect(screen.queryByTestId('progression-connexion-wifi')).toBeNull();
    fireEvent.change(screen.getByTestId('wifi-login-mdp'), { target: { value: 'depart-01' } });
    fireEvent.change(screen.getByTestId('wifi-login-pin'), { target: { value: '135790' } });
    await act(async () => {
      fireEvent.click(screen.getByTestId('btn-connexion-collaborateur-wifi'));
    });
    expect(screen.getByRole('status').textContent).toBe(TEXTES_CONNEXION.verificationEnCours);
    expect((screen.getByTestId('btn-connexion-collaborateur-wifi') as HTMLButtonElement).disabled).toBe(true);
    expect(hachages).toHaveLength(2);
    await act(async () => {
      for (const fin of hachages) fin();
    });
    expect(screen.queryByTestId('progression-connexion-wifi')).toBeNull();
    expect(erreurs.at(-1)).toBe('Code PIN incorrect.');
  });
});
