import { createHash } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { confianceEssai, manifesteSigne, nouvelleCle } from '../essais/signature';
import { lireReponseInstallation } from '../../hote/lecturesHote';
import { installerMiseAJour, type DependancesInstallation } from './installation';
import { lireManifeste, type ManifesteMaj } from './manifeste';

const cle = nouvelleCle();
const confiance = confianceEssai(cle);
const contenu = new Uint8Array(3000).map((_, i) => i % 251);
const empreinte = createHash('sha256').update(contenu).digest('hex');

function manifeste(champs: Record<string, unknown> = {}, signes: Record<string, unknown> = {}): ManifesteMaj {
  const m = lireManifeste(JSON.stringify(manifesteSigne(cle, { sha256_binaire: empreinte.toUpperCase(), ...signes }, champs)));
  if (!m) throw new Error('manifeste');
  return m;
}

async function* enMorceaux(octets: Uint8Array, taille = 1000) {
  for (let i = 0; i < octets.length; i += taille) yield octets.slice(i, i + taille);
}

function dependances(surcharges: Partial<DependancesInstallation> = {}) {
  const journal: string[] = [];
  const etapes: string[] = [];
  const appelsHote: string[][] = [];
  const enregistres: string[] = [];
  const deps: DependancesInstallation = {
    sauvegarderCopie: async () => 42,
    journaliser: async (action, cible, details) => void journal.push(`${action} ${cible} ${details}`),
    hote: null,
    telecharger: async () => ({ status: 200, taille: contenu.length, morceaux: enMorceaux(contenu) }),
    enregistrer: async (_octets, nom, type) => (enregistres.push(`${nom} ${type}`), { ok: true, message: 'Enregistré.', chemin: `/docs/${nom}` }),
    ...surcharges,
  };
  const progression = (pct: number, recu: number | null, total: number | null, texte: string) => void etapes.push(`${pct} ${texte}`);
  return { deps, journal, etapes, appelsHote, enregistres, progression };
}

/** The host's download command as the page reads it, answering `reponse`. */
const hoteQuiRepond = (appels: string[][], reponse: unknown) => async (...args: string[]) => (appels.push(args), lireReponseInstallation(reponse));

describe('installation avec l’hôte', () => {
  it('sauvegarde préventive, puis téléchargement par l’hôte avec le nom et l’empreinte normalisée', async () => {
    const d = dependances();
    d.deps.hote = hoteQuiRepond(d.appelsHote, JSON.stringify({ ok: true, path: '/maj/TALVOR_velisa_v2.2.0.deb', sha256: empreinte, message: 'Installeur lancé.' }));
    const r = await installerMiseAJour(manifeste(), d.progression, d.deps, confiance, '2.1.0');
    expect(r).toEqual({ ok: true, cheminLocal: '/maj/TALVOR_velisa_v2.2.0.deb', message: 'Installeur lancé.' });
    expect(d.appelsHote).toEqual([['https://www.talvor-app.com/telechargements/velisa.deb', 'TALVOR_velisa_v2.2.0.deb', empreinte]]);
    expect(d.journal).toEqual(['SAUVEGARDE_PREVENTIVE_MAJ 2.1.0 42 fiche(s) protégées', `INSTALLATION_MAJ_VERIFIEE 2.2.0 ${empreinte.slice(0, 16)}`]);
    expect(d.etapes.slice(0, 3)).toEqual(['2 Sauvegarde locale préventive de vos données…', '5 Téléchargement sécurisé de la mise à jour…', '20 Téléchargement sécurisé de la mise à jour…']);
  });

  it.each<[string, unknown, string]>([
    ['refus de l’hôte', { ok: false, path: '', message: 'Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.' }, 'Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.'],
    ['réponse illisible', 'pas du json', ''],
    ['ok non booléen', { ok: 'true', message: 'x' }, 'x'],
  ])('%s : échec, pas d’entrée d’installation', async (_cas, reponse, message) => {
    const d = dependances();
    d.deps.hote = hoteQuiRepond(d.appelsHote, reponse);
    const r = await installerMiseAJour(manifeste(), d.progression, d.deps, confiance);
    expect(r).toMatchObject({ ok: false, message });
    expect(d.journal).toHaveLength(1);
  });

  it('une erreur de l’hôte est rapportée avec son texte', async () => {
    const d = dependances({ hote: async () => Promise.reject(new Error('Destination de téléchargement non autorisée (UNI-33).')) });
    const r = await installerMiseAJour(manifeste(), d.progression, d.deps, confiance);
    expect(r.message).toBe('Échec de la mise à jour Windows : Destination de téléchargement non autorisée (UNI-33).');
  });

  it.each<[string, ManifesteMaj, string]>([
    ['autre produit', manifeste({}, { slug: 'autre' }), 'Mise à jour refusée par le contrôle de sécurité.'],
    ['version falsifiée après vérification', { ...manifeste(), latest_version: '9.0.0' }, 'Signature numérique Ed25519 refusée par votre application.'],
  ])('manifeste invalide (%s) : ni copie, ni téléchargement', async (_cas, m, message) => {
    const d = dependances();
    d.deps.hote = hoteQuiRepond(d.appelsHote, { ok: true });
    expect(await installerMiseAJour(m, d.progression, d.deps, confiance)).toEqual({ ok: false, cheminLocal: '', message });
    expect([d.journal, d.appelsHote, d.etapes]).toEqual([[], [], []]);
  });

  it('sans copie de sécurité, rien n’est téléchargé', async () => {
    const d = dependances({ sauvegarderCopie: async () => Promise.reject(new Error('QuotaExceededError')) });
    d.deps.hote = hoteQuiRepond(d.appelsHote, { ok: true });
    const r = await installerMiseAJour(manifeste(), d.progression, d.deps, confiance);
    expect(r.message).toBe("Sauvegarde préventive impossible : la mise à jour n'a pas été téléchargée. Vos données sont intactes.");
    expect(d.appelsHote).toEqual([]);
  });
});

describe('installation sans hôte', () => {
  it('téléchargement suivi, empreinte conforme, fichier enregistré', async () => {
    const d = dependances();
    const r = await installerMiseAJour(manifeste({ platform: 'android', filename: '' }), d.progression, d.deps, confiance);
    expect(r).toEqual({
      ok: true,
      cheminLocal: '/docs/TALVOR_velisa_v2.2.0.apk',
      message: "Fichier de mise à jour v2.2.0 vérifié (SHA-256 conforme) et enregistré. Ouvrez-le pour terminer l'installation sans perdre vos données.",
    });
    expect(d.enregistres).toEqual(['TALVOR_velisa_v2.2.0.apk application/vnd.android.package-archive']);
    expect(d.etapes).toEqual([
      '2 Sauvegarde locale préventive de vos données…',
      '33 Téléchargement : 0.00 Mo / 0.00 Mo',
      '67 Téléchargement : 0.00 Mo / 0.00 Mo',
      '96 Téléchargement : 0.00 Mo / 0.00 Mo',
      "98 Contrôle d'intégrité SHA-256 et signature…",
      '100 Mise à jour vérifiée prête.',
    ]);
    expect(d.journal[1]).toBe(`TELECHARGEMENT_MAJ_VERIFIEE 2.2.0 ${empreinte.slice(0, 16)}`);
  });

  it('taille inconnue : 60 %', async () => {
    const d = dependances({ telecharger: async () => ({ status: 200, taille: null, morceaux: enMorceaux(contenu, 5000) }) });
    const sansTaille = { ...manifeste(), size_bytes: null };
    await installerMiseAJour(sansTaille, d.progression, d.deps, confiance);
    expect(d.etapes[1]).toBe('60 Téléchargement : 0.00 Mo');
  });

  it.each<[string, Partial<DependancesInstallation>, string]>([
    ['statut 404', { telecharger: async () => ({ status: 404, taille: null, morceaux: enMorceaux(contenu) }) }, 'Le téléchargement a été interrompu (code 404). Appuyez sur Réessayer.'],
    ['sans corps', { telecharger: async () => ({ status: 200, taille: null, morceaux: null }) }, 'Le téléchargement a été interrompu (code 200). Appuyez sur Réessayer.'],
    ['contenu altéré', { telecharger: async () => ({ status: 200, taille: null, morceaux: enMorceaux(contenu.map((o, i) => (i === 7 ? o ^ 1 : o))) }) }, 'Contrôle de sécurité refusé : le fichier reçu a été endommagé sur le réseau et a été supprimé. Vos données sont intactes.'],
    ['coupure', { telecharger: async () => Promise.reject(new TypeError('Failed to fetch')) }, 'Le téléchargement a été coupé avant la fin. Vos données sont intactes : appuyez sur Réessayer.'],
    ['enregistrement refusé', { enregistrer: async () => ({ ok: false, message: 'Écriture fichier impossible : disque plein' }) }, 'Écriture fichier impossible : disque plein'],
  ])('%s', async (_cas, surcharges, message) => {
    const d = dependances(surcharges);
    const r = await installerMiseAJour(manifeste(), d.progression, d.deps, confiance);
    expect(r).toMatchObject({ ok: false, message });
    expect(d.journal).toHaveLength(1);
    if (message.startsWith('Contrôle')) expect(d.enregistres).toEqual([]);
  });
});
