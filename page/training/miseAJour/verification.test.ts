import { describe, expect, it } from 'vitest';
import { confianceEssai, manifesteSigne, nouvelleCle } from '../essais/signature';
import type { ReponseManifeste } from '../../hote/commandesHote';
import { uneSeuleALaFois, verifierMiseAJour, type TransportsVerification } from './verification';

const cle = nouvelleCle();
const confiance = confianceEssai(cle);
const json = (o: unknown): ReponseManifeste => ({ status: 200, body: JSON.stringify(o) });

/** Transports that answer from a table of addresses (a missing entry is a network failure). */
function transports(hote: ((url: string) => ReponseManifeste) | null, direct: (url: string) => ReponseManifeste) {
  const appels: string[] = [];
  let contacts = 0;
  const t: TransportsVerification = {
    hote: hote && (async (url) => (appels.push(`hote ${url}`), hote(url))),
    direct: async (url) => (appels.push(`direct ${url}`), direct(url)),
    contactReussi: () => (contacts += 1),
  };
  return { t, appels, contacts: () => contacts };
}

const enPanne = (): ReponseManifeste => {
  throw new Error('réseau coupé');
};

describe('vérification des mises à jour', () => {
  it.each<[string, unknown, boolean, boolean, string]>([
    ['nouvelle version signée', manifesteSigne(cle), true, true, 'Nouvelle version 2.2.0 disponible et vérifiée.'],
    ['même version', manifesteSigne(cle, { latest_version: '2.1.0' }), true, false, 'Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.'],
    ['version plus ancienne', manifesteSigne(cle, { latest_version: '2.0.9' }), true, false, 'Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.'],
    ['ok faux avec message', { ok: false, message: 'Maintenance du serveur.' }, true, false, 'Maintenance du serveur.'],
    ['ok faux sans message', { ok: false }, true, false, 'Vous utilisez déjà la dernière version certifiée (2.1.0).'],
    ['sans version', { ok: true }, true, false, 'Vous utilisez déjà la dernière version certifiée (2.1.0).'],
    ['autre produit', manifesteSigne(cle, { slug: 'autre' }), false, false, 'Mise à jour refusée par le contrôle de sécurité.'],
    ['clé inconnue', manifesteSigne(nouvelleCle()), false, false, 'Signature numérique Ed25519 refusée par votre application.'],
  ])('%s', async (_cas, manifeste, ok, dispo, message) => {
    const { t, contacts } = transports(() => json(manifeste), enPanne);
    const r = await verifierMiseAJour({ systemeHote: 'linux', versionActuelle: '2.1.0', confiance }, t);
    expect(r).toMatchObject({ ok, miseAJourDisponible: dispo, versionActuelle: '2.1.0', message });
    expect(contacts()).toBe(1);
  });

  it.each<[string, ReponseManifeste | null]>([
    ['statut 503', { status: 503, body: '{}' }],
    ['statut 301', { status: 301, body: '{}' }],
    ['corps blanc', { status: 200, body: '  ' }],
    ['JSON illisible', { status: 200, body: '<html>' }],
    ['hôte en échec', null],
  ])('première adresse : %s → la seconde est demandée', async (_cas, premiere) => {
    const { t, appels } = transports(
      (url) => (url.includes('rest_route') ? json(manifesteSigne(cle)) : premiere ?? enPanne()),
      () => ({ status: 0, body: '' }),
    );
    const r = await verifierMiseAJour({ systemeHote: 'windows', confiance }, t);
    expect(r.miseAJourDisponible).toBe(true);
    expect(appels[0]).toContain('platform=windows');
    expect(appels.at(-1)).toMatch(/^hote .*rest_route/);
  });

  it('un hôte qui répond 0 laisse la page demander elle-même', async () => {
    const { t, appels } = transports(() => ({ status: 0, body: '' }), () => json(manifesteSigne(cle)));
    const r = await verifierMiseAJour({ systemeHote: 'linux', confiance }, t);
    expect(r.miseAJourDisponible).toBe(true);
    expect(appels.map((a) => a.split(' ')[0])).toEqual(['hote', 'direct']);
  });

  it('sans réponse utile : message hors connexion, aucun contact noté', async () => {
    const { t, contacts, appels } = transports(null, enPanne);
    const r = await verifierMiseAJour({ systemeHote: null, confiance }, t);
    expect(r).toEqual({
      ok: false,
      miseAJourDisponible: false,
      versionActuelle: '2.1.0',
      message: 'Connexion Internet indisponible pour le moment. Vous pouvez continuer à travailler normalement sans Internet et réessayer plus tard.',
    });
    expect(contacts()).toBe(0);
    expect(appels).toHaveLength(2);
    expect(appels[0]).toContain('platform=android');
  });
});

describe('un seul appel à la fois', () => {
  it('deux appuis rapides lancent une vérification ; la suivante en relance une', async () => {
    let lancees = 0;
    let liberer: () => void = () => undefined;
    const verifier = uneSeuleALaFois(() => {
      lancees += 1;
      return new Promise<number>((ok) => (liberer = () => ok(lancees)));
    });
    const a = verifier();
    const b = verifier();
    liberer();
    expect(await Promise.all([a, b])).toEqual([1, 1]);
    const c = verifier();
    liberer();
    expect(await c).toBe(2);
  });
});
