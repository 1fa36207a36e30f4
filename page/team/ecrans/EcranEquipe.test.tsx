// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Compte } from '../../core/comptes/compte';
import { libelleRole } from '../../core/comptes/roles';
import { db } from '../../core/db';
import { lireJournalComplet } from '../../core/journal';
import { viderConflits } from '../../exchange/conflits';
import { viderBase } from '../../essais/base';
import type { ContexteShell } from '../../ui/contexteShell';
import { ContexteServices, type ServicesShell } from '../../ui/services';
import { RelaisPartage } from '../relais/relais';
import { EcranEquipe } from './EcranEquipe';
import { INVITATION_PARTAGE_ARRETE, PROGRESSION_EQUIPE } from './textes';

const T = 'reunions_priere';
const proprio: Compte = { id: 'p', identifiant: 'admin01', nom_affiche: 'admin01', nom_complet: 'Awa Proprio', role: 'proprietaire', sel_hex: '00', pin_hash_hex: 'x', actif: true, cree_le: '' };
let relais: RelaisPartage;

beforeEach(async () => {
  await viderBase();
  viderConflits();
  await db.comptes.put(proprio);
  relais = new RelaisPartage({ pont: { present: () => false, invoquer: () => Promise.reject(new Error('absent')) }, utilisateur: () => 'admin01', origine: () => 'talvor://app' });
});
afterEach(() => {
  cleanup();
  relais.fermer();
  vi.restoreAllMocks();
});

function monter() {
  const c = { compte: proprio, nomApplication: 'TALVOR Velisa Pro', prefixeTelephone: '+243 ' } as unknown as ContexteShell;
  const services = { libelleRole } as unknown as ServicesShell;
  const donneesModifiees = vi.fn();
  render(
    <ContexteServices.Provider value={services}>
      <EcranEquipe c={c} allerA={vi.fn()} ouvrirModule={vi.fn()} disponible={() => true} relais={relais} donneesModifiees={donneesModifiees} />
    </ContexteServices.Provider>,
  );
  return { donneesModifiees };
}

const message = () => screen.queryByTestId('message-equipe')?.querySelector('span')?.textContent;
const saisir = (testId: string, valeur: string) => fireEvent.change(screen.getByTestId(testId), { target: { value: valeur } });

async function creerJean() {
  saisir('collab-nom', 'Jean Kabila');
  saisir('collab-id', 'jean');
  saisir('collab-pin', '123456');
  saisir('collab-mdp', 'secret-1');
  fireEvent.click(screen.getByTestId('btn-creer-collab'));
}

describe('team screen', () => {
  it('says what it is doing while a collaborator is created, then brings the new invitation into view', async () => {
    const defiler = vi.fn();
    Element.prototype.scrollIntoView = defiler;
    monter();
    await creerJean();
    expect(screen.getByTestId('progression-equipe').textContent).toBe(PROGRESSION_EQUIPE.creation);
    expect(screen.getByTestId('btn-creer-collab')).toHaveProperty('disabled', true);
    await waitFor(() => expect(screen.getByTestId('bloc-invitation')).toBeTruthy(), { timeout: 15000 });
    await waitFor(() => expect(screen.queryByTestId('progression-equipe')).toBeNull());
    expect(defiler).toHaveBeenCalledTimes(1);
    expect(defiler.mock.contexts[0]).toBe(screen.getByTestId('bloc-invitation'));

    // A new invitation for the same account is brought into view again; other actions leave the view alone.
    fireEvent.click(within(await screen.findByTestId('compte-jean')).getByText('Inviter (15 min)'));
    await waitFor(() => expect(message()).toMatch(/^Nouvelle invitation 15 minutes générée pour Jean Kabila/));
    expect(defiler).toHaveBeenCalledTimes(2);
    fireEvent.click(within(screen.getByTestId('compte-jean')).getByText('Révoquer'));
    await waitFor(() => expect(message()).toBe('Accès de jean révoqué immédiatement.'));
    expect(defiler).toHaveBeenCalledTimes(2);
  }, 30000);

  it('while sharing is off, tells that the invitation works once sharing is on, and its button turns sharing on', async () => {
    // The host's side of starting and stopping, as the window answers it.
    const base = 'http://192.168.1.20:47820';
    const pont = {
      present: () => true,
      invoquer: vi.fn(async (commande: string) => {
        if (commande === 'demarrer_serveur_wifi') return JSON.stringify({ actif: true, ip: '192.168.1.20', port: 47820, url_base: base, sessions: [], revision: 1 });
        if (commande === 'arreter_serveur_wifi') return JSON.stringify({ ok: true });
        throw new Error(`commande inattendue : ${commande}`);
      }),
    };
    relais.fermer();
    relais = new RelaisPartage({ pont, utilisateur: () => 'admin01', origine: () => 'talvor://app' });
    monter();
    await creerJean();
    const avis = await screen.findByTestId('invitation-partage-arrete', undefined, { timeout: 15000 });
    expect(avis.textContent).toContain(INVITATION_PARTAGE_ARRETE);
    const code = screen.getByTestId('code-invitation-genere').textContent as string;
    expect(screen.getByTestId('lien-invitation-genere').textContent).toBe(`talvor://app/rejoindre-equipe?invite=${code}`);

    fireEvent.click(within(avis).getByTestId('btn-activer-partage-invitation'));
    await waitFor(() => expect(screen.getByTestId('badge-serveur-wifi').textContent).toBe(`Actif · ${base}`), { timeout: 15000 });
    expect(pont.invoquer).toHaveBeenCalledWith('demarrer_serveur_wifi', expect.anything());
    await waitFor(() =>
      expect(message()).toBe(`Partage Wi-Fi local actif sur ${base}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`),
    );
    expect(screen.queryByTestId('invitation-partage-arrete')).toBeNull();
    expect(screen.getByTestId('lien-invitation-genere').textContent).toBe(`${base}/rejoindre-equipe?invite=${code}`);

    // Stopped again, the hint comes back.
    fireEvent.click(screen.getByTestId('btn-toggle-wifi'));
    await screen.findByTestId('invitation-partage-arrete', undefined, { timeout: 15000 });
  }, 40000);

  it('creates a collaborator with its invitation, link, message and QR code, then revokes and re-enables it', async () => {
    monter();
    expect(screen.getByTestId('badge-serveur-wifi').textContent).toBe('Serveur Wi-Fi arrêté');
    expect((screen.getByTestId('collab-whatsapp') as HTMLInputElement).value).toBe('+243 ');
    saisir('collab-nom', 'Jean Kabila');
    saisir('collab-id', ' Jean ');
    saisir('collab-pin', '12a3456789');
    expect((screen.getByTestId('collab-pin') as HTMLInputElement).value).toBe('123456');
    saisir('collab-mdp', 'secret-1');
    fireEvent.click(screen.getByTestId('btn-creer-collab'));
    await waitFor(() => expect(screen.getByTestId('bloc-invitation')).toBeTruthy(), { timeout: 15000 });

    const code = screen.getByTestId('code-invitation-genere').textContent as string;
    expect(code).toMatch(/^\d{6}$/);
    expect(message()).toBe(`Collaborateur créé (premier accès protégé). Invitation ${code} valable 15 minutes prête.`);
    expect(screen.getByTestId('lien-invitation-genere').textContent).toBe(`talvor://app/rejoindre-equipe?invite=${code}`);
    const qr = screen.getByTestId('qr-invitation-wifi') as HTMLImageElement;
    expect(qr.alt).toBe(`QR Code invitation ${code}`);
    expect(qr.src).toMatch(/^data:image\/svg\+xml/);
    expect(screen.getByTestId('bloc-invitation').textContent).toContain('Bonjour *Jean Kabila*,');
    expect((screen.getByTestId('collab-nom') as HTMLInputElement).value).toBe('');
    expect((screen.getByTestId('collab-pin') as HTMLInputElement).value).toBe('');

    const ligne = await screen.findByTestId('compte-jean');
    expect(within(ligne).getByText('À personnaliser')).toBeTruthy();
    expect(within(screen.getByTestId('compte-admin01')).getByText('Maître')).toBeTruthy();
    fireEvent.click(within(ligne).getByText('Révoquer'));
    await waitFor(() => expect(message()).toBe('Accès de jean révoqué immédiatement.'));
    expect(within(screen.getByTestId('compte-jean')).getByText('Révoqué')).toBeTruthy();
    expect(within(screen.getByTestId('compte-jean')).queryByText('Inviter (15 min)')).toBeNull();
    fireEvent.click(within(screen.getByTestId('compte-jean')).getByText('Réactiver'));
    await waitFor(() => expect(message()).toBe('Compte jean réactivé.'));
    expect((await lireJournalComplet()).map((e) => e.action)).toEqual(['AJOUT_COLLABORATEUR', 'REVOCATION_COLLAB', 'REACTIVATION_COLLAB']);

    // A second collaborator with the same identifier in capitals is refused.
    saisir('collab-nom', 'Autre');
    saisir('collab-id', 'JEAN');
    saisir('collab-pin', '654321');
    saisir('collab-mdp', 'secret-2');
    fireEvent.click(screen.getByTestId('btn-creer-collab'));
    await waitFor(() => expect(message()).toBe('Cet identifiant existe déjà sur cet appareil.'));
  }, 30000);

  it('says where sharing runs when there is no desktop host, and checks a code by hand', async () => {
    monter();
    fireEvent.click(screen.getByTestId('btn-toggle-wifi'));
    await waitFor(() => expect(message()).toMatch(/^Le serveur Wi-Fi local intégré s'exécute nativement/));
    saisir('input-rejoindre-code', '12ab');
    expect((screen.getByTestId('input-rejoindre-code') as HTMLInputElement).value).toBe('12');
    fireEvent.click(screen.getByTestId('btn-valider-code'));
    await waitFor(() => expect(message()).toBe("Saisissez le code d'invitation à 6 chiffres."));
  });

  it('imports a package, shows its conflict in the dialog and settles it', async () => {
    const { donneesModifiees } = monter();
    const locale = { id: 'r1', op_uuid: 'a', version_enregistrement: 4, cree_le: '', modifie_le: '', est_exemple: false, est_formation: false, theme_rencontre: 'Ici' };
    await db.table(T).put(locale);
    const paquet = JSON.stringify({ version_format: 1, tables: { [T]: [{ ...locale, op_uuid: 'b', theme_rencontre: 'Là-bas' }] }, tombstones: [] });
    const entree = screen.getByTestId('input-importer-paquet-sync') as HTMLInputElement;
    await act(async () => {
      fireEvent.change(entree, { target: { files: [new File([paquet], 'sync.json', { type: 'application/json' })] } });
    });
    await waitFor(() => expect(message()).toBe('Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 1 conflit(s) à arbitrer.'));
    const modale = await screen.findByRole('dialog', { name: 'Résolution de conflit de synchronisation' });
    expect(within(modale).getByText('Conflit de synchronisation (1 restant)')).toBeTruthy();
    expect(within(modale).getByText('Conflit paquet local (.json)')).toBeTruthy();
    fireEvent.click(within(modale).getByTestId('conflit-prendre-distant'));
    await waitFor(() => expect(screen.queryByTestId('modal-conflits-sync')).toBeNull());
    expect(message()).toBe('Conflit résolu sur r1 (version distante appliquée).');
    expect(await db.table(T).get('r1')).toMatchObject({ theme_rencontre: 'Là-bas', version_enregistrement: 5 });
    expect(donneesModifiees).toHaveBeenCalledTimes(2);
  });
});
