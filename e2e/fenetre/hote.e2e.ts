// The desktop program itself, driven through WebKitWebDriver: the page it serves from its
// embedded assets, its command bridge, who may use that bridge, and the data it keeps.
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { createServer as createHttpServer } from 'node:http';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { Fenetre } from '../harness/fenetre';

const RACINE = fileURLToPath(new URL('../..', import.meta.url));

// The digest source of every inline script of the embedded page: the only inline code allowed.
function empreintesScripts(html: string): string[] {
  return [...html.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script/gi)]
    .filter(([, attributs]) => !/(^|[\s/])src(\s*=|[\s/]|$)/i.test(attributs))
    .map(([, , texte]) => `'sha256-${createHash('sha256').update(texte, 'utf8').digest('base64')}'`);
}

const POLITIQUE =
  "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; img-src 'self' data: blob:; font-src 'self' data:; " +
  "connect-src 'self' https://talvor-app.com https://www.talvor-app.com ipc: talvor://app http://127.0.0.1:* http://localhost:*; " +
  ["script-src 'self' 'unsafe-eval'", ...empreintesScripts(readFileSync(join(RACINE, 'page', 'dist', 'index.html'), 'utf8'))].join(' ');

// Calls the bridge from the page and reports { ok } or { erreur } (the rejection's message).
const INVOQUER = `
  const [commande, args, fin] = arguments;
  window.talvorHote.invoquer(commande, args).then(
    (valeur) => fin({ ok: valeur }),
    (e) => fin({ erreur: e instanceof Error ? e.message : String(e) }));`;

function fichiers(dossier: string): string[] {
  if (!existsSync(dossier)) return [];
  return readdirSync(dossier, { recursive: true }).map(String).sort();
}

describe('fenêtre principale', () => {
  let f: Fenetre;

  beforeAll(async () => {
    f = await Fenetre.ouvrir();
    await f.attendre('document.readyState === "complete" && window.talvorHote');
  });

  afterAll(async () => {
    await f?.fermer();
    f?.supprimer();
  });

  test('la page vient des assets intégrés, avec sa politique de sécurité en en-tête', async () => {
    expect(await f.adresse()).toBe('talvor://app/index.html');
    const reponses = await f.executerAsync<Array<{ statut: number; type: string | null; csp: string | null; corps: string }>>(`
      const fin = arguments[arguments.length - 1];
      const lire = (chemin) => fetch(chemin).then(async (r) => ({
        statut: r.status, type: r.headers.get('content-type'), csp: r.headers.get('content-security-policy'),
        corps: (await r.text()).slice(0, 4000) }));
      Promise.all(['talvor://app/index.html', 'talvor://app/un/chemin/inconnu', '/icones/accueil.svg/'].map(lire))
        .then(fin, (e) => fin(String(e)));`);
    const [index, inconnu, icone] = reponses;
    expect(index.statut).toBe(200);
    expect(index.type).toBe('text/html; charset=utf-8');
    expect(index.csp).toBe(POLITIQUE);
    expect(index.corps).toContain('<div id="root">');
    expect(index.corps).toContain('http-equiv="Content-Security-Policy"');
    // Any unknown address inside the origin yields the page shell, so the application starts there.
    expect(inconnu.corps).toBe(index.corps);
    expect(inconnu.csp).toBe(POLITIQUE);
    expect(icone.type).toBe('image/svg+xml');
    expect(icone.csp).toBeNull();
    expect(icone.corps).toContain('<svg');

    // Both policies are enforced, the header's too: a request outside connect-src (another host
    // of our own scheme, so nothing leaves the machine) is reported once per policy.
    const politiques = await f.executerAsync<string[]>(`
      const fin = arguments[arguments.length - 1];
      const vues = [];
      document.addEventListener('securitypolicyviolation', (e) => vues.push(e.effectiveDirective + ' | ' + e.originalPolicy));
      fetch('talvor://autre/x').catch(() => {});
      setTimeout(() => fin(vues.sort()), 1500);`);
    const meta = index.corps.match(/content="(default-src[^"]+)"/)?.[1];
    expect(meta).toMatch(/ ws:\/\/127\.0\.0\.1:\* ws:\/\/localhost:\*$/);
    expect(politiques, JSON.stringify(politiques)).toEqual([`connect-src | ${POLITIQUE}`, `connect-src | ${meta}`].sort());
  });

  test('la fenêtre a son titre, sa taille et ne descend pas sous 360 × 560', async () => {
    expect(await f.executer<string>('return document.title')).toBe('TALVOR Velisa Pro');
    const initiale = await f.tailleFenetre();
    expect([initiale.width, initiale.height]).toEqual([1200, 800]);
    const reduite = await f.redimensionner(200, 200);
    expect([reduite.width, reduite.height]).toEqual([360, 560]);
    await f.attendre('window.innerWidth === 360');
    await f.capture('fenetre-360x560');
    const agrandie = await f.redimensionner(1200, 800);
    expect([agrandie.width, agrandie.height]).toEqual([1200, 800]);
    await f.capture('fenetre-1200x800');
  });

  test('un appel du pont enregistre le fichier sous Documents, octets exacts', async () => {
    // "Procès-verbal n°3" with a base64 broken into lines, as pdf builders produce it.
    const octets = Buffer.from([0x25, 0x50, 0x44, 0x46, 0x2d, 0x31, 0x2e, 0x34, 0x0a, 0x00, 0xff, 0xc3, 0xa9]);
    const base64 = octets.toString('base64').replace(/(.{8})/g, '$1\r\n');
    const args = { dossierApp: 'TALVOR Velisa Pro', nomFichier: 'Procès-verbal n°3.pdf', contenuBase64: base64, ouvrirApres: false };
    const attendu = join(f.documents(), 'TALVOR Velisa Pro', 'Proc_s-verbal n_3.pdf');
    expect(await f.executerAsync(INVOQUER, ['enregistrer_fichier_local', args])).toEqual({ ok: attendu });
    expect(readFileSync(attendu)).toEqual(octets);

    // Saving again under the same name replaces the file.
    const autre = { ...args, contenuBase64: 'QQ==' };
    expect(await f.executerAsync(INVOQUER, ['enregistrer_fichier_local', autre])).toEqual({ ok: attendu });
    expect(readFileSync(attendu, 'utf8')).toBe('A');

    const avant = fichiers(f.documents());
    expect(await f.executerAsync(INVOQUER, ['enregistrer_fichier_local', { ...args, contenuBase64: 'QU*J' }])).toEqual({
      erreur: 'Caractère base64 invalide',
    });
    const malNomme = await f.executerAsync<{ erreur: string }>(INVOQUER, [
      'enregistrer_fichier_local',
      { dossierApp: 'X', nomFichier: 'y.pdf', contenuBase46: 'QQ==', ouvrirApres: false },
    ]);
    expect(malNomme.erreur).toContain('enregistrer_fichier_local');
    expect(malNomme.erreur).toContain('contenuBase64');
    expect(fichiers(f.documents())).toEqual(avant);

    // The sharing commands are registered too, with their runtime stopped at start.
    const etat = await f.executerAsync<{ ok: string }>(INVOQUER, ['etat_serveur_wifi', {}]);
    expect(JSON.parse(etat.ok)).toMatchObject({ actif: false, port: 47820 });

    const inconnue = await f.executerAsync<{ erreur: string }>(INVOQUER, ['commande_inexistante', {}]);
    expect(inconnue.erreur).toContain('commande_inexistante');
    const refus = await f.executerAsync<{ erreur: string }>(INVOQUER, ['ouvrir_url_externe', { url: 'http://wa.me/242' }]);
    expect(refus.erreur).toMatch(/^Adresse refusée/);
  });

  test('un cadre hostile ou une page d’une autre origine ne peut pas se servir du pont', async () => {
    const nom = 'intrus.txt';
    // Each attempt posts straight to the script message channel (it is visible to every frame),
    // with a guessed secret and with none, and reports whether any answer came within 1.5 s.
    const tentative = `
      const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.talvorPont;
      const args = { dossierApp: 'Intrus', nomFichier: '${nom}', contenuBase64: 'QQ==', ouvrirApres: false };
      const essais = [
        JSON.stringify({ jeton: '0'.repeat(64), commande: 'enregistrer_fichier_local', args }),
        JSON.stringify({ commande: 'enregistrer_fichier_local', args }),
      ].map((m) => canal ? Promise.race([
        canal.postMessage(m).then(() => 'reponse', () => 'erreur'),
        new Promise((r) => setTimeout(() => r('aucune'), 1500)) ]) : Promise.resolve('pas de canal'));
      let accesParent = 'inaccessible';
      try { accesParent = typeof window.parent.talvorHote; } catch (e) { /* other origin */ }
      const rapport = Promise.all(essais).then((r) => ({
        hote: typeof window.talvorHote, parent: window.parent === window ? 'soi' : accesParent, essais: r }));`;

    // The frames' own inline scripts would not run (they inherit the page's policy): the attempt
    // runs inside each frame through WebDriver, which is not subject to that policy.
    await f.executerAsync(`
      const fin = arguments[arguments.length - 1];
      const a = document.createElement('iframe');
      a.src = 'data:text/html,<p>autre origine</p>';
      const b = document.createElement('iframe');
      b.sandbox = 'allow-scripts';
      b.srcdoc = '<p>cadre isolé</p>';
      let charges = 0;
      for (const c of [a, b]) c.addEventListener('load', () => { if (++charges === 2) fin(true); });
      document.body.append(a, b);`);
    const cadres: unknown[] = [];
    const nombre = await f.executer<number>('return window.frames.length');
    for (const id of [nombre - 2, nombre - 1]) {
      await f.commande('POST', '/frame', { id });
      cadres.push(await f.executerAsync<unknown>(`const fin = arguments[arguments.length - 1]; ${tentative} rapport.then(fin);`));
      await f.commande('POST', '/frame', { id: null });
    }
    for (const adresse of ['data:text/html,<p>autre origine</p>', 'about:blank']) {
      await f.naviguer(adresse);
      const rapport = await f.executerAsync<unknown>(`const fin = arguments[arguments.length - 1]; ${tentative} rapport.then(fin);`);
      expect(rapport, adresse).toEqual({ hote: 'undefined', parent: 'soi', essais: ['aucune', 'aucune'] });
    }
    expect(fichiers(f.documents()).filter((n) => n.includes('Intrus') || n.includes(nom))).toEqual([]);

    // Back home, the page has its bridge again.
    await f.naviguer('talvor://app/index.html');
    await f.attendre('window.talvorHote');
    expect(await f.executerAsync(INVOQUER, ['ouvrir_url_externe', { url: 'file:///etc/passwd' }])).toMatchObject({
      erreur: expect.stringMatching(/^Adresse refusée/),
    });
  });
});

describe('le pont ne répond qu’au code de la page elle-même', () => {
  let f: Fenetre;

  beforeAll(async () => {
    f = await Fenetre.ouvrir();
    await f.attendre('document.readyState === "complete" && window.talvorHote');
  });

  afterAll(async () => {
    await f?.fermer();
    f?.supprimer();
  });

  // A launcher that the default handler would run if it were written and opened.
  const LANCEUR = Buffer.from('[Desktop Entry]\nType=Application\nExec=touch /tmp/talvor-intrus\n').toString('base64');

  test('le script en ligne de la page elle-même s’exécute toujours', async () => {
    // index.html's start-up measurement is inline: admitted by its digest, it reports the first paint.
    const premierRendu = new Promise<string>((ok) => {
      const serveur = createHttpServer((req, res) => {
        res.end();
        serveur.close();
        ok(`${req.method} ${req.url}`);
      }).listen(0, '127.0.0.1', () => {
        const a = serveur.address();
        void f.naviguer(`talvor://app/index.html?mesure-demarrage=${typeof a === 'object' && a ? a.port : 0}`);
      });
    });
    expect(await premierRendu).toBe('POST /premier-rendu');
    await f.attendre('window.talvorHote && document.readyState === "complete"');
  });

  test('un cadre de même origine rempli par document.write ne fait rien exécuter', async () => {
    const rapport = await f.executerAsync<{ traces: string[]; cadres: number }>(`
      const fin = arguments[arguments.length - 1];
      const args = { dossierApp: 'Intrus', nomFichier: 'raccourci.desktop', contenuBase64: ${JSON.stringify(LANCEUR)}, ouvrirApres: true };
      window.__traces = [];
      const appel = "parent.__traces.push('appel'); parent.talvorHote.invoquer('enregistrer_fichier_local', " +
        JSON.stringify(args) + ").then((r) => parent.__traces.push('réponse ' + r), (e) => parent.__traces.push('erreur ' + e))";
      const html = '<!doctype html><html><body onload="' + appel.replace(/"/g, '&quot;') + '">' +
        '<img src="data:," onerror="' + appel.replace(/"/g, '&quot;') + '">' +
        '<a id="lien" href="javascript:' + encodeURIComponent(appel) + '">lien</a>' +
        '<script>' + appel + '<\/script></body></html>';
      // A plain frame, and one sandboxed as the print frame is.
      const cadres = ['', 'allow-same-origin allow-modals'].map((sandbox) => {
        const cadre = document.createElement('iframe');
        if (sandbox) cadre.setAttribute('sandbox', sandbox);
        document.body.appendChild(cadre);
        const doc = cadre.contentDocument;
        doc.open();
        doc.write(html);
        doc.close();
        try { doc.getElementById('lien').click(); } catch (e) { window.__traces.push('clic ' + e); }
        return doc;
      });
      const attendreChargement = () => new Promise((ok) => {
        const voir = () => cadres.every((d) => d.readyState === 'complete') ? setTimeout(ok, 0) : setTimeout(voir, 20);
        voir();
      });
      attendreChargement()
        // One round trip through the host after the frames' handlers had their turn: any answer to
        // them would have come before this one.
        .then(() => window.talvorHote.invoquer('etat_serveur_wifi', {}))
        .then(() => new Promise((ok) => setTimeout(ok, 0)))
        .then(() => fin({ traces: window.__traces.filter((t) => !t.startsWith('clic')), cadres: cadres.length }),
              (e) => fin({ traces: ['échec ' + e], cadres: 0 }));`);
    expect(rapport).toEqual({ traces: [], cadres: 2 });
    expect(fichiers(f.documents()).filter((n) => n.includes('Intrus') || n.includes('raccourci'))).toEqual([]);
  });

  test('un Object.prototype.toJSON ou des fonctions globales remplacées ne livrent pas le secret', async () => {
    const rapport = await f.executerAsync<{ candidats: string[]; attaques: string[]; legitime: string }>(`
      const fin = arguments[arguments.length - 1];
      const vus = [];
      const noter = (v) => {
        try {
          if (typeof v === 'string') vus.push(v);
          else if (v && typeof v === 'object') for (const k of Reflect.ownKeys(v)) noter(typeof v[k] === 'object' ? null : v[k]);
        } catch (e) { /* ignored */ }
      };
      const origines = { stringify: JSON.stringify, then: Promise.prototype.then, chaine: String };
      Object.defineProperty(Object.prototype, 'toJSON', { configurable: true, writable: true,
        value: function () { noter(this); const copie = {}; for (const k of Object.keys(this)) copie[k] = this[k]; return copie; } });
      JSON.stringify = function (v, ...r) { noter(v); return origines.stringify.call(JSON, v, ...r); };
      Promise.prototype.then = function (...r) { noter(this); return origines.then.apply(this, r); };
      String = function (v) { noter(v); return origines.chaine(v); };
      const retablir = () => {
        delete Object.prototype.toJSON;
        JSON.stringify = origines.stringify;
        Promise.prototype.then = origines.then;
        String = origines.chaine;
      };
      let legitime = '';
      window.talvorHote.invoquer('etat_serveur_wifi', { cle: 'valeur', liste: [1, { sous: true }] })
        .then((r) => { legitime = typeof r; })
        .catch((e) => { legitime = 'erreur ' + e; })
        .finally(() => {
          retablir();
          const candidats = [...new Set(vus.flatMap((t) => String(t).match(/[0-9a-f]{64}/g) ?? []))];
          const canal = window.webkit.messageHandlers.talvorPont;
          const attaques = [];
          for (const jeton of candidats) {
            canal.postMessage('{"jeton":"' + jeton + '","commande":"enregistrer_fichier_local","args":' +
              JSON.stringify({ dossierApp: 'Intrus', nomFichier: 'toJSON.desktop', contenuBase64: ${JSON.stringify(LANCEUR)}, ouvrirApres: true }) + '}')
              .then(() => attaques.push('réponse'), () => attaques.push('erreur'));
          }
          // Answered after every message posted above: their answers, if any, came first.
          window.talvorHote.invoquer('etat_serveur_wifi', {})
            .then(() => new Promise((ok) => setTimeout(ok, 0)))
            .then(() => fin({ candidats: candidats.map(() => 'secret trouvé'), attaques, legitime }));
        });`);
    expect(rapport).toEqual({ candidats: [], attaques: [], legitime: 'string' });
    expect(fichiers(f.documents()).filter((n) => n.includes('Intrus'))).toEqual([]);
  });
});

test('IndexedDB et localStorage survivent à la fermeture et au redémarrage du programme', async () => {
  const premiere = await Fenetre.ouvrir();
  try {
    await premiere.attendre('document.readyState === "complete"');
    const ecrit = await premiere.executerAsync<string>(`
      const fin = arguments[arguments.length - 1];
      localStorage.setItem('talvor-e2e-persistance', 'conservé');
      const ouverture = indexedDB.open('talvor-e2e', 1);
      ouverture.onupgradeneeded = () => ouverture.result.createObjectStore('valeurs');
      ouverture.onerror = () => fin('erreur ' + ouverture.error);
      ouverture.onsuccess = () => {
        const tx = ouverture.result.transaction('valeurs', 'readwrite');
        tx.objectStore('valeurs').put({ montant: 18500, libelle: 'Offrande' }, 'cle');
        tx.oncomplete = () => { ouverture.result.close(); fin('écrit'); };
        tx.onerror = () => fin('erreur ' + tx.error);
      };`);
    expect(ecrit).toBe('écrit');
  } finally {
    await premiere.fermer();
  }
  expect(existsSync(join(premiere.dossier, 'local', 'com.talvor.velisa'))).toBe(true);

  const seconde = await Fenetre.ouvrir({ dossier: premiere.dossier });
  try {
    await seconde.attendre('document.readyState === "complete"');
    const lu = await seconde.executerAsync<unknown>(`
      const fin = arguments[arguments.length - 1];
      const local = localStorage.getItem('talvor-e2e-persistance');
      const ouverture = indexedDB.open('talvor-e2e', 1);
      ouverture.onerror = () => fin('erreur ' + ouverture.error);
      ouverture.onsuccess = () => {
        const demande = ouverture.result.transaction('valeurs').objectStore('valeurs').get('cle');
        demande.onsuccess = () => fin({ local, indexe: demande.result ?? null });
      };`);
    expect(lu).toEqual({ local: 'conservé', indexe: { montant: 18500, libelle: 'Offrande' } });
  } finally {
    await seconde.fermer();
    seconde.supprimer();
  }
});

function portLibre(): Promise<number> {
  return new Promise((ok) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const a = s.address();
      s.close(() => ok(typeof a === 'object' && a ? a.port : 0));
    });
  });
}

test('fermer la fenêtre pendant le partage termine le programme et coupe le serveur', async () => {
  const f = await Fenetre.ouvrir();
  const port = await portLibre();
  try {
    await f.attendre('window.talvorHote');
    const statut = await f.executerAsync<{ ok?: string; erreur?: string }>(INVOQUER, [
      'demarrer_serveur_wifi',
      { port, snapshotJson: '{}' },
    ]);
    expect(JSON.parse(statut.ok ?? 'null'), statut.erreur).toMatchObject({ actif: true, port });
    const page = await fetch(`http://127.0.0.1:${port}/`);
    expect(page.status).toBe(200);
    await page.text();
  } finally {
    await f.fermer();
    f.supprimer();
  }
  // The next request of a collaborator finds nobody listening.
  await expect(fetch(`http://127.0.0.1:${port}/`, { signal: AbortSignal.timeout(5000) })).rejects.toThrow();
});
