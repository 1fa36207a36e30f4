// @vitest-environment jsdom
// The five-minute rule of a collaborator page: the snapshot polling keeps the server's session alive,
// but only a key or pointer press counts as the user's activity.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, renderHook } from '@testing-library/react';
import { useInactivite } from '../affichage/useInactivite';
import { LIMITE_COLLABORATEUR_MS } from '../affichage/inactivite';
import { ClientCollaborateur, MESSAGES_COLLABORATEUR } from '../../team/collaborateur';
import { ServeurSimule } from '../../team/collaborateur/serveurSimule.testutil';
import { stockageMemoire } from '../../essais/stockage';
import { INTERVALLE_COLLABORATEUR_MS } from './useTravailCollaborateur';

let serveur: ServeurSimule;
let client: ClientCollaborateur;

beforeEach(async () => {
  vi.useFakeTimers();
  serveur = new ServeurSimule();
  serveur.ouvrirSession('jeton', 'marie');
  client = new ClientCollaborateur({
    transport: serveur.transport,
    stockageLocal: () => stockageMemoire(),
    stockageSession: () => stockageMemoire(),
    modules: [{ id: 'module1', table: 'reunions_priere' }],
    signalerConflits: () => undefined,
    nouvelUuid: () => 'op',
    maintenantIso: () => new Date().toISOString(),
  });
  await client.ouvrirSession('jeton', { id: 'marie', identifiant: 'marie', role: 'operateur' }, {});
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

/** The page as the shell runs it: the 4-second polling and the watch, signing out on expiry. */
function surveiller() {
  const derniereActivite = { current: Date.now() };
  const sondage = window.setInterval(() => void client.cycle(), INTERVALLE_COLLABORATEUR_MS);
  renderHook(() =>
    useInactivite({
      actif: true,
      limiteMs: LIMITE_COLLABORATEUR_MS,
      derniereActivite,
      expirer: (cause) => void client.deconnecter(cause === 'inactivite' ? MESSAGES_COLLABORATEUR.inactivite : MESSAGES_COLLABORATEUR.arrierePlan),
    }),
  );
  return () => window.clearInterval(sondage);
}

const avancer = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

describe('five minutes without input on a collaborator page', () => {
  it('signs out even though the page keeps polling, and tells the server', async () => {
    const arreter = surveiller();
    await avancer(4 * 60_000 + 45_000);
    expect(client.lireEtat().compte).not.toBeNull();
    await avancer(15_000);
    expect(client.lireEtat()).toMatchObject({ compte: null, messageConnexion: "Session Wi-Fi expirée après 5 minutes d'inactivité." });
    expect(serveur.revoques.has('jeton')).toBe(true);
    arreter();
  });

  it('a key press restarts the five minutes', async () => {
    const arreter = surveiller();
    await avancer(4 * 60_000);
    window.dispatchEvent(new KeyboardEvent('keydown'));
    await avancer(4 * 60_000);
    expect(client.lireEtat().compte).not.toBeNull();
    await avancer(60_000 + 15_000);
    expect(client.lireEtat().messageConnexion).toBe("Session Wi-Fi expirée après 5 minutes d'inactivité.");
    arreter();
  });

  it('five minutes hidden sign out when the page shows again', async () => {
    const arreter = surveiller();
    const visibilite = (etat: 'hidden' | 'visible') => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => etat });
      document.dispatchEvent(new Event('visibilitychange'));
    };
    visibilite('hidden');
    vi.setSystemTime(Date.now() + LIMITE_COLLABORATEUR_MS);
    visibilite('visible');
    await avancer(0);
    expect(client.lireEtat().messageConnexion).toBe("Session Wi-Fi fermée après 5 minutes d'inactivité.");
    arreter();
  });
});
