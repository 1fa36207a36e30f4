// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../../../core/db';
import { CLE_DERNIERE_VERIFICATION_MAJ } from '../../../core/stockage/cles';
import { viderBase } from '../../../essais/base';
import { confianceEssai, EMPREINTE_ESSAI, manifesteSigne, nouvelleCle } from '../../essais/signature';
import { EcranMisesAJour } from './EcranMisesAJour';
import { moteurMaj } from './moteurMaj';

// Under jsdom, Node's TextEncoder hands out byte arrays of another realm than the page's Uint8Array,
// which the signature library refuses; a browser has one realm.
const EncodeurNode = globalThis.TextEncoder;
globalThis.TextEncoder = class extends EncodeurNode {
  override encode(texte?: string) {
    return new Uint8Array(super.encode(texte));
  }
} as typeof TextEncoder;

const cle = nouvelleCle();
const moteur = moteurMaj(confianceEssai(cle));

type Reponse = unknown | (() => Promise<unknown>);
/** The desktop host as the page sees it: answers per command, every call noted. */
function hote(reponses: Record<string, Reponse>) {
  const appels: [string, Record<string, unknown>][] = [];
  window.talvorHote = {
    invoquer: async (commande: string, args: object) => {
      appels.push([commande, args as Record<string, unknown>]);
      const r = reponses[commande];
      return typeof r === 'function' ? (r as () => Promise<unknown>)() : r;
    },
  };
  return appels;
}

const manifesteHote = (champs: Record<string, unknown> = {}) => JSON.stringify({ status: 200, body: JSON.stringify(manifesteSigne(cle, champs)), error: '' });

function monter() {
  const effacerRappel = vi.fn();
  render(<EcranMisesAJour utilisateur="admin" effacerRappel={effacerRappel} moteur={moteur} />);
  return effacerRappel;
}

const verifier = () => fireEvent.click(screen.getByTestId('btn-verifier-mises-a-jour'));

beforeEach(async () => {
  localStorage.clear();
  await viderBase();
});
afterEach(() => {
  cleanup();
  delete window.talvorHote;
  vi.unstubAllGlobals();
});

describe('vérification', () => {
  it('une version signée est proposée ; dernière vérification notée, pastille effacée', async () => {
    const appels = hote({ verifier_manifeste_maj_http: manifesteHote() });
    const effacerRappel = monter();
    expect(screen.getByTestId('maj-version-actuelle').textContent).toBe('2.1.0');
    expect(screen.getByText(/100 % hors ligne par défaut/).textContent).not.toContain('Dernière vérification');
    expect(screen.getByTestId('garantie-maj-sans-perte').textContent).toMatch(/ Aucune connexion Internet automatique n'est jamais lancée sans votre accord\.$/);
    verifier();
    expect(screen.getByTestId('statut-verification-maj').textContent).toBe('Vérification ponctuelle auprès de TALVOR en cours…');
    expect(screen.getByTestId('btn-verifier-mises-a-jour').textContent).toBe('Vérification…');
    await screen.findByTestId('carte-maj-disponible');
    expect(screen.getByTestId('statut-verification-maj').textContent).toBe('Nouvelle version 2.2.0 disponible et vérifiée.');
    expect(screen.getByTestId('carte-maj-disponible').textContent).toContain('Nouvelle version 2.2.0 prête à installer');
    expect(screen.getByTestId('carte-maj-disponible').textContent).toContain(`Empreinte vérifiée : ${EMPREINTE_ESSAI.slice(0, 16)}… · Taille : 3.0 Mo`);
    expect(screen.getByTestId('btn-installer-maj').textContent).toBe('Télécharger et installer v2.2.0');
    expect(effacerRappel).toHaveBeenCalled();
    expect(localStorage.getItem(CLE_DERNIERE_VERIFICATION_MAJ)).toMatch(/^\d+$/);
    expect(screen.getByText(/Dernière vérification : \d\d\/\d\d\/\d{4}/)).toBeTruthy();
    expect(appels).toHaveLength(1);
    expect(appels[0][0]).toBe('verifier_manifeste_maj_http');
    expect(String(appels[0][1].url)).toMatch(/^https:\/\/www\.talvor-app\.com\/wp-json\/talvor\/v2\/update\/manifest\?app=velisa&current=2\.1\.0&platform=(linux|windows)$/);
  });

  it.each([
    ['un autre produit de l’éditeur', { slug: 'autre' }, 'Mise à jour refusée par le contrôle de sécurité.'],
    ['une empreinte de 63 chiffres', { sha256_binaire: 'a'.repeat(63) }, 'Empreinte de sécurité SHA-256 absente ou invalide.'],
  ])('refus : %s', async (_cas, champs, message) => {
    hote({ verifier_manifeste_maj_http: manifesteHote(champs) });
    monter();
    verifier();
    expect((await screen.findByTestId('erreur-maj')).textContent).toContain(message);
    expect(screen.queryByTestId('carte-maj-disponible')).toBeNull();
    expect(screen.queryByTestId('statut-verification-maj')).toBeNull();
  });

  it('l’hôte sans réponse puis la page sans réseau : message hors connexion, Réessayer relance', async () => {
    const appels = hote({ verifier_manifeste_maj_http: JSON.stringify({ status: 0, body: '', error: 'curl: (6)' }) });
    const reseau = vi.fn(() => Promise.reject(new TypeError('Failed to fetch')));
    vi.stubGlobal('fetch', reseau);
    monter();
    verifier();
    const erreur = await screen.findByTestId('erreur-maj');
    expect(erreur.textContent).toContain('Connexion Internet indisponible pour le moment.');
    expect(reseau).toHaveBeenCalledTimes(2);
    expect(appels).toHaveLength(2);
    hote({ verifier_manifeste_maj_http: manifesteHote({ latest_version: '2.1.0' }) });
    fireEvent.click(screen.getByTestId('btn-reessayer-maj'));
    await waitFor(() =>
      expect(screen.getByTestId('statut-verification-maj').textContent).toBe('Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.'),
    );
    expect(screen.queryByTestId('erreur-maj')).toBeNull();
  });

  it('sans hôte, la page demande elle-même le manifeste', async () => {
    const reseau = vi.fn(async () => new Response(JSON.stringify(manifesteSigne(cle)), { status: 200 }));
    vi.stubGlobal('fetch', reseau);
    monter();
    verifier();
    await screen.findByTestId('carte-maj-disponible');
    expect(String((reseau.mock.calls[0] as unknown[])[0])).toContain('platform=android');
  });

  it('deux appuis rapides ne lancent qu’une vérification', async () => {
    let liberer: (v: unknown) => void = () => undefined;
    const appels = hote({ verifier_manifeste_maj_http: () => new Promise((r) => (liberer = r)) });
    monter();
    const bouton = screen.getByTestId('btn-verifier-mises-a-jour');
    fireEvent.click(bouton);
    fireEvent.click(bouton);
    await act(async () => liberer(manifesteHote()));
    await screen.findByTestId('carte-maj-disponible');
    expect(appels).toHaveLength(1);
  });
});

describe('installation', () => {
  it('copie de sécurité et son entrée de journal, téléchargement par l’hôte avec progression, puis message', async () => {
    let liberer: (v: unknown) => void = () => undefined;
    const appels = hote({
      verifier_manifeste_maj_http: manifesteHote(),
      telecharger_et_lancer_maj_exe: () => new Promise((r) => (liberer = r)),
    });
    await db.tableModule('reunions_priere').put({ id: 'r1', est_formation: false } as never);
    monter();
    verifier();
    fireEvent.click(await screen.findByTestId('btn-installer-maj'));
    const barre = await screen.findByTestId('barre-progression-maj');
    await waitFor(() => expect(barre.textContent).toContain('Téléchargement sécurisé de la mise à jour…20 %'));
    expect(screen.getByTestId('btn-installer-maj').textContent).toBe('Téléchargement sécurisé…');
    expect((screen.getByTestId('btn-installer-maj') as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByTestId('btn-verifier-mises-a-jour') as HTMLButtonElement).disabled).toBe(true);
    expect(((await db.meta.get('sauvegarde_preventive_avant_maj'))?.valeur as { total_fiches: number }).total_fiches).toBe(1);
    await act(async () => liberer(JSON.stringify({ ok: true, path: '/maj/TALVOR_velisa_v2.2.0.deb', sha256: EMPREINTE_ESSAI, message: 'Installeur vérifié et lancé.' })));
    await waitFor(() => expect(screen.getByTestId('statut-verification-maj').textContent).toBe('Installeur vérifié et lancé.'));
    expect(appels.at(-1)).toEqual([
      'telecharger_et_lancer_maj_exe',
      { url: 'https://www.talvor-app.com/telechargements/velisa.deb', nomFichier: 'TALVOR_velisa_v2.2.0.deb', sha256Attendu: EMPREINTE_ESSAI },
    ]);
    const journal = (await db.journal.orderBy('sequence').toArray()).map((e) => [e.utilisateur, e.action, e.cible, e.details]);
    expect(journal).toEqual([
      ['admin', 'SAUVEGARDE_PREVENTIVE_MAJ', '2.1.0', '1 fiche(s) protégées'],
      ['admin', 'INSTALLATION_MAJ_VERIFIEE', '2.2.0', EMPREINTE_ESSAI.slice(0, 16)],
    ]);
  });

  it('un refus de l’hôte s’affiche en erreur, sans entrée d’installation', async () => {
    hote({
      verifier_manifeste_maj_http: manifesteHote(),
      telecharger_et_lancer_maj_exe: () => Promise.reject(new Error('Destination de téléchargement non autorisée (UNI-33).')),
    });
    monter();
    verifier();
    fireEvent.click(await screen.findByTestId('btn-installer-maj'));
    expect((await screen.findByTestId('erreur-maj')).textContent).toContain(
      'Échec de la mise à jour Windows : Destination de téléchargement non autorisée (UNI-33).',
    );
    expect((await db.journal.toArray()).map((e) => e.action)).toEqual(['SAUVEGARDE_PREVENTIVE_MAJ']);
  });
});

describe('journal des nouveautés', () => {
  it('bloc de la version installée ouvert, filtre « Corrections » : 1 point', () => {
    monter();
    const bloc = screen.getByTestId('bloc-version-2.1.0') as HTMLDetailsElement;
    expect(bloc.open).toBe(true);
    expect(bloc.textContent).toContain('Version 2.1.0 — 01/12/2026 (Version actuelle)');
    expect(screen.getByTestId('points-version-2.1.0').textContent).toBe('5 points');
    expect(screen.getByRole('tablist', { name: 'Filtrer le journal des modifications' })).toBeTruthy();
    fireEvent.click(screen.getByTestId('filtre-maj-corrections'));
    expect(screen.getByTestId('points-version-2.1.0').textContent).toBe('1 point');
    expect(bloc.querySelectorAll('li')).toHaveLength(1);
    fireEvent.click(screen.getByTestId('filtre-maj-nouveautes'));
    expect(screen.getByTestId('points-version-2.1.0').textContent).toBe('3 points');
    fireEvent.click(screen.getByTestId('filtre-maj-ameliorations'));
    expect(screen.getByTestId('points-version-2.1.0').textContent).toBe('1 point');
    fireEvent.click(screen.getByTestId('filtre-maj-tout'));
    expect(screen.getByTestId('points-version-2.1.0').textContent).toBe('5 points');
  });
});
