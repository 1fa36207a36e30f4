// Test-only: the real sharing server (run without a window) started by the owner's real relay, and
// collaborator sessions opened on it over HTTP as a phone's page opens them.
import { expect } from 'vitest';
import { db } from '../../core/db';
import { hacherSecret, selAleatoireHex } from '../../core/comptes/hachage';
import type { Compte } from '../../core/comptes/compte';
import { ClientCollaborateur as AppelsHttp } from '../../essais/serveurPartage';
import type { TransportHote } from '../../hote/pont';
import { creerCollaborateur } from '../equipe/operations';
import { RelaisPartage } from '../relais/relais';
import type { CompteDistant } from './protocole';
import { ROUTES_WIFI } from './routes';

export const PROPRIETAIRE = 'admin01';

/** The headless tool as the test started it. */
export interface ServeurLance extends TransportHote {
  readonly dossier: string;
  fermer(garderDossier?: boolean): Promise<void>;
}

export interface PartageEssai {
  serveur: ServeurLance;
  relais: RelaisPartage;
  /** "http://127.0.0.1:<port>" of the running server. */
  base: string;
}

/** Sharing started by the owner's relay on `serveur`; `nouvelleBase`: the emptied store gets its owner account. */
export async function demarrerPartage(serveur: ServeurLance, nouvelleBase = true): Promise<PartageEssai> {
  if (nouvelleBase) {
    await db.comptes.put({ id: 'proprio', identifiant: PROPRIETAIRE, nom_affiche: PROPRIETAIRE, nom_complet: 'Awa Proprio', role: 'proprietaire', sel_hex: '00', pin_hash_hex: 'x', actif: true, cree_le: '' });
  }
  const relais = new RelaisPartage({ pont: serveur, utilisateur: () => PROPRIETAIRE, origine: () => 'talvor://app' });
  expect(await relais.basculerPartage()).toMatchObject({ ok: true });
  return { serveur, relais, base: `http://127.0.0.1:${relais.lire().statut.port}` };
}

export async function arreterPartage(p: PartageEssai, garderDossier = false): Promise<void> {
  p.relais.fermer();
  await p.serveur.fermer(garderDossier);
}

/** A collaborator account, joined and signed in for the first time over HTTP; returns its token. */
export async function ouvrirSessionHttp(p: PartageEssai, identifiant: string): Promise<{ jeton: string; compte: Compte }> {
  const r = await creerCollaborateur(
    { nomComplet: `Frère ${identifiant}`, identifiant, pin: '111111', motDePasse: 'initial-1', telephone: '', role: 'gestionnaire' },
    p.relais.adresseBase(),
    PROPRIETAIRE,
  );
  expect(r.ok).toBe(true);
  await p.relais.pousserInstantane();
  const client = new AppelsHttp(p.base);
  const { jeton } = await premierAccesHttp(client, identifiant, r.invitation!.code);
  const compte = (await db.comptes.where('identifiant').equals(identifiant).first()) as Compte;
  return { jeton, compte };
}

/**
 * A collaborator's first access over HTTP, as the phone's page makes it: joins with the invitation
 * code (PIN "111111", password "initial-1" given by the owner), then signs in setting a personal PIN
 * "654321" and password "personnel-2" under a new salt. The client keeps the session's token.
 */
export async function premierAccesHttp(client: AppelsHttp, identifiant: string, code: string, appareil = 'Téléphone / Tablette Android') {
  const j = await client.appel<{ sel_hex: string; role: string }>(ROUTES_WIFI.rejoindre, { code, device_label: 'Téléphone' });
  expect(j.statut).toBe(200);
  const nouveauSel = selAleatoireHex();
  const [pin, mdp, nouveauPin, nouveauMdp] = await Promise.all([
    hacherSecret('111111', j.corps.sel_hex),
    hacherSecret('initial-1', j.corps.sel_hex),
    hacherSecret('654321', nouveauSel),
    hacherSecret('personnel-2', nouveauSel),
  ]);
  const l = await client.appel<{ token: string; compte: CompteDistant }>(ROUTES_WIFI.connexion, {
    identifiant,
    pin_hash_hex: pin,
    mot_de_passe_hash_hex: mdp,
    code_invite: code,
    nouveau_sel_hex: nouveauSel,
    nouveau_pin_hash_hex: nouveauPin,
    nouveau_mdp_hash_hex: nouveauMdp,
    device_label: appareil,
  });
  expect(l.statut).toBe(200);
  client.jeton = l.corps.token;
  return { jeton: l.corps.token, nouveauSel, hachePin: nouveauPin, roleInvitation: j.corps.role, compteConnecte: l.corps.compte };
}
