// @vitest-environment jsdom
// The team screen tells the owner when the data cannot reach the phones, until a push goes through.
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import type { Compte } from '../../core/comptes/compte';
import { libelleRole } from '../../core/comptes/roles';
import { db } from '../../core/db';
import { enregistrerFiche } from '../../core/store';
import { viderBase } from '../../essais/base';
import type { ContexteShell } from '../../ui/contexteShell';
import { ContexteServices, type ServicesShell } from '../../ui/services';
import { RelaisPartage } from '../relais/relais';
import { EcranEquipe } from './EcranEquipe';

const proprio: Compte = { id: 'p', identifiant: 'admin01', nom_affiche: 'admin01', nom_complet: 'Awa Proprio', role: 'proprietaire', sel_hex: '00', pin_hash_hex: 'x', actif: true, cree_le: '' };
let relais: RelaisPartage;

beforeEach(async () => {
  await viderBase();
  await db.comptes.put(proprio);
});
afterEach(() => {
  cleanup();
  relais.fermer();
});

/** The host's answers as its sharing commands give them; pushes refused while `refuser` holds. */
function pontHote() {
  const pont = {
    refuser: false,
    present: () => true,
    invoquer: async (commande: string) => {
      switch (commande) {
        case 'demarrer_serveur_wifi':
          return JSON.stringify({ actif: true, ip: '127.0.0.1', port: 47820, url_base: 'http://127.0.0.1:47820', sessions: [], revision: 1 });
        case 'tirer_mutations_wifi':
          return JSON.stringify({ mutations: [], comptes_maj: null, invitations_maj: null, sessions: [], revision: 1 });
        case 'maj_snapshot_wifi':
          if (pont.refuser) throw new Error("Snapshot JSON invalide : syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '\"\\ud800'");
          return JSON.stringify({ ok: true, revision: 2 });
        default:
          return null;
      }
    },
  };
  return pont;
}

it('shows a failed push to the phones and clears it once a push goes through', async () => {
  const pont = pontHote();
  relais = new RelaisPartage({ pont, utilisateur: () => 'admin01', origine: () => 'talvor://app' });
  expect(await relais.basculerPartage()).toMatchObject({ ok: true });
  const c = { compte: proprio, nomApplication: 'TALVOR Velisa Pro', prefixeTelephone: '+243 ' } as unknown as ContexteShell;
  render(
    <ContexteServices.Provider value={{ libelleRole } as unknown as ServicesShell}>
      <EcranEquipe c={c} allerA={vi.fn()} ouvrirModule={vi.fn()} disponible={() => true} relais={relais} donneesModifiees={vi.fn()} />
    </ContexteServices.Provider>,
  );
  expect(screen.queryByTestId('echec-envoi-partage')).toBeNull();

  pont.refuser = true;
  await enregistrerFiche('reunions_priere', { id: 'r1', theme_rencontre: 'Louange' }, 'admin01');
  await relais.cycleRelais();
  const alerte = await screen.findByTestId('echec-envoi-partage');
  expect(alerte.getAttribute('role')).toBe('alert');
  expect(alerte.textContent).toMatch(/^Échec de l'envoi des données aux téléphones : Snapshot JSON invalide : /);

  pont.refuser = false;
  await relais.cycleRelais();
  await waitFor(() => expect(screen.queryByTestId('echec-envoi-partage')).toBeNull());
});
