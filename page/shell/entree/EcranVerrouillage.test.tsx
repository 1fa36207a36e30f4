// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { EcranVerrouillage } from './EcranVerrouillage';
import { ContexteServices, type ServicesShell } from '../../ui/services';
import type { Compte } from '../../core/comptes/compte';

afterEach(cleanup);

const proprietaire = { id: 'p', identifiant: 'Admin01', nom_complet: 'Admin', role: 'proprietaire', actif: true } as Compte;

function monter(deverrouiller: ServicesShell['deverrouiller']) {
  const onDeverrouille = vi.fn();
  render(
    <ContexteServices.Provider value={{ deverrouiller } as ServicesShell}>
      <EcranVerrouillage nomApplication="TALVOR Velisa Pro" comptes={[proprietaire]} raison="" onDeverrouille={onDeverrouille} />
    </ContexteServices.Provider>,
  );
  const clavier = screen.getByRole('group', { name: 'Clavier numérique PIN' });
  const touche = (t: string) => fireEvent.click(clavier.querySelector(`button:nth-child(${t === '0' ? 11 : Number(t)})`)!);
  return { onDeverrouille, touche, ok: () => screen.getByRole('button', { name: 'OK' }) };
}

describe('EcranVerrouillage', () => {
  it('OK reste désactivé à 5 chiffres et rien n’est haché', () => {
    const deverrouiller = vi.fn();
    const { touche, ok } = monter(deverrouiller);
    for (const t of '12345') touche(t);
    expect(screen.getByText('Saisie en cours : 5 / 6 chiffres')).toBeTruthy();
    expect((ok() as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: /Déverrouiller l'application/ }));
    expect(deverrouiller).not.toHaveBeenCalled();
    expect(screen.getByRole('alert').textContent).toBe('Saisissez votre code PIN personnel à 6 chiffres.');
  });

  it('un PIN faux vide la case, rougit les points ; le chiffre suivant efface l’erreur', async () => {
    const { touche, ok } = monter(async () => ({ ok: false, message: 'Code PIN incorrect. Veuillez réessayer.', pinErrone: true }));
    for (const t of '654321') touche(t);
    await act(async () => void fireEvent.click(ok()));
    expect(screen.getByRole('alert').textContent).toBe('Code PIN incorrect. Veuillez réessayer.');
    const pin = screen.getByTestId('verrou-pin') as HTMLInputElement;
    expect(pin.value).toBe('');
    expect(screen.getByTestId('points-pin').className).toContain('talvor-points-erreur');
    touche('1');
    expect(screen.getByTestId('points-pin').className).not.toContain('talvor-points-erreur');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('pendant la vérification le clavier est refusé puis le compte est transmis', async () => {
    let finir: (v: Awaited<ReturnType<ServicesShell['deverrouiller']>>) => void = () => undefined;
    const { touche, ok, onDeverrouille } = monter(() => new Promise((r) => (finir = r)));
    for (const t of '123456') touche(t);
    fireEvent.click(ok());
    expect(screen.getByText('Vérification sécurisée…')).toBeTruthy();
    expect(screen.getByRole('button', { name: /Vérification\.\.\./ })).toBeTruthy();
    touche('7');
    expect((screen.getByTestId('verrou-pin') as HTMLInputElement).value).toBe('123456');
    await act(async () => finir({ ok: true, compte: proprietaire }));
    expect(onDeverrouille).toHaveBeenCalledWith(proprietaire);
  });
});
