// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { LimiteErreur, TEXTES_ERREUR_AFFICHAGE } from './LimiteErreur';

/** Draws a record's value as the list does: a value that is no primitive makes it throw. */
function Valeur({ v }: { v: unknown }) {
  return <span data-testid="valeur">{`${v as string}`}</span>;
}

afterEach(cleanup);

describe('LimiteErreur', () => {
  it('a screen that fails to draw shows the French message, not a blank page; the rest stays; new data draws it again', () => {
    const silence = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const accueil = vi.fn();
    const poison = { toString: 0 };
    const Page = ({ v }: { v: unknown }) => (
      <>
        <nav data-testid="barre">Barre</nav>
        <LimiteErreur portee="ecran" cles={[v]} onAccueil={accueil}>
          <Valeur v={v} />
        </LimiteErreur>
      </>
    );
    const { rerender } = render(<Page v={poison} />);
    expect(screen.getByRole('alert').textContent).toContain(TEXTES_ERREUR_AFFICHAGE.ecran);
    expect(screen.getByTestId('barre')).toBeTruthy();
    fireEvent.click(screen.getByText("Revenir à l'accueil"));
    expect(accueil).toHaveBeenCalled();

    rerender(<Page v="Louange" />);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getByTestId('valeur').textContent).toBe('Louange');
    silence.mockRestore();
  });

  it('"Réessayer" draws again; a value still bad shows the message again', () => {
    const silence = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let v: unknown = { toString: 0 };
    const Lecteur = () => <Valeur v={v} />;
    render(
      <LimiteErreur portee="ecran">
        <Lecteur />
      </LimiteErreur>,
    );
    expect(screen.getByTestId('erreur-affichage-ecran')).toBeTruthy();
    fireEvent.click(screen.getByText('Réessayer'));
    expect(screen.getByTestId('erreur-affichage-ecran')).toBeTruthy();
    v = 'Prière';
    fireEvent.click(screen.getByText('Réessayer'));
    expect(screen.getByTestId('valeur').textContent).toBe('Prière');
    silence.mockRestore();
  });
});
