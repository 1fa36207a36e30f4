// Loaded into Chromium by the module-screen benchmark (bundled on the fly, never shipped): members
// written straight into the page's database, the real module screen over them, and a bare React search
// box with a short list as the reference for the browser's own keystroke-to-paint time.
import { useState } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { moduleParId, resteAPayer } from '../../page/core/catalogue';
import { db } from '../../page/core/db';
import { EcranModule } from '../../page/modules/EcranModule';
import '../../page/shell/styles/theme.css';
import '../../page/shell/styles/base.css';

const module3 = moduleParId('module3')!;
const PRENOMS = ['Bernadette', 'Jean', 'Marthe', 'Paul', 'Berthe', 'Joseph', 'Esther', 'Daniel', 'Ruth', 'Samuel', 'Noémie', 'Elie'];
const NOMS = ['Mabiala', 'Nkounkou', 'Bemba', 'Moukoko', 'Loubaki', 'Bernardin', 'Samba', 'Kimbembe', 'Ngoma', 'Bouanga'];
const SERVICES = module3.champs.find((c) => c.cle === 'commission_service')!.options!;
const STATUTS = module3.champs.find((c) => c.cle === 'statut')!.options!;
const deux = (n: number) => String(n).padStart(2, '0');
/** A fixed id shaped and spread like the random UUIDs the store gives records. */
const idUuid = (i: number) => {
  const h = (Math.imul(i + 1, 2654435761) >>> 0).toString(16).padStart(8, '0');
  return `${h}-0000-4000-8000-${String(i).padStart(12, '0')}`;
};

function fiche(i: number) {
  const valeurs: Record<string, unknown> = {
    code_membre: `MBR-${String(i).padStart(5, '0')}`,
    date_adhesion: `${deux(1 + (i % 28))}/${deux(1 + (i % 12))}/${2000 + (i % 27)}`,
    nom_complet: `${['Frère', 'Sœur'][i % 2]} ${PRENOMS[i % PRENOMS.length]} ${NOMS[(i * 7) % NOMS.length]} ${i}`,
    telephone: `+242 06 ${String(100000 + i).slice(0, 3)} ${deux(i % 100)} ${deux((i * 3) % 100)}`,
    commission_service: SERVICES[i % SERVICES.length],
    montant_attendu: 10000,
    montant_verse: (i * 250) % 15000,
    statut: STATUTS[i % STATUTS.length],
    observations: i % 5 === 0 ? `Paroisse Saint-Éloi de Bacongo, quartier ${i % 40}` : '',
  };
  valeurs.reste_a_payer = resteAPayer(valeurs);
  const instant = new Date(Date.UTC(2026, 0, 1) + i * 60_000).toISOString();
  return {
    ...valeurs,
    id: idUuid(i),
    op_uuid: `op-bench-${i}`,
    version_enregistrement: 1,
    cree_le: instant,
    modifie_le: instant,
    est_exemple: false,
    est_formation: false,
  };
}

const NOMS_REFERENCE = Array.from({ length: 30 }, (_, i) => `${PRENOMS[i % PRENOMS.length]} ${NOMS[i % NOMS.length]}`);

function Reference() {
  const [t, setT] = useState('');
  const vus = NOMS_REFERENCE.filter((n) => n.toLowerCase().includes(t.toLowerCase()));
  return (
    <div>
      <input data-testid="recherche-reference" value={t} onChange={(e) => setT(e.target.value)} />
      <p>{vus.length}</p>
      <ul>
        {vus.map((n) => (
          <li key={n}>{n}</li>
        ))}
      </ul>
    </div>
  );
}

// Keystroke (or press) to the first frame painted after the DOM changed.
let t0 = 0;
let attente: ((ms: number) => void) | null = null;
window.addEventListener('keydown', () => (t0 = performance.now()), true);
window.addEventListener('pointerdown', () => (t0 = performance.now()), true);
new MutationObserver(() => {
  const fin = attente;
  if (!fin) return;
  attente = null;
  requestAnimationFrame(() => setTimeout(() => fin(performance.now() - t0), 0));
}).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });

let mesure: Promise<number> = Promise.resolve(NaN);
let racine: Root | null = null;

/** From now to the first frame painted with `selecteur` in the document. */
function jusquAPeint(selecteur: string): Promise<number> {
  const debut = performance.now();
  return new Promise((ok) => {
    const voir = () => {
      if (!document.querySelector(selecteur)) return false;
      requestAnimationFrame(() => setTimeout(() => ok(performance.now() - debut), 0));
      return true;
    };
    const o = new MutationObserver(() => voir() && o.disconnect());
    o.observe(document.body, { subtree: true, childList: true });
  });
}

function monter(vue: 'module' | 'reference'): Promise<number> {
  const fin = jusquAPeint(vue === 'module' ? '[data-testid="liste-module3"] tbody tr' : '[data-testid="recherche-reference"]');
  racine = createRoot(document.getElementById('root')!);
  racine.render(vue === 'module' ? <EcranModule config={module3} utilisateur="banc" structure={{ nomOrganisme: 'Banc' }} /> : <Reference />);
  return fin;
}

const banc = {
  /** Writes n members straight into the store, by batches. */
  async remplir(n: number) {
    const table = db.tableModule(module3.table);
    await table.clear();
    for (let debut = 0; debut < n; debut += 10_000) {
      const lot: Record<string, unknown>[] = [];
      for (let i = debut; i < Math.min(n, debut + 10_000); i++) lot.push(fiche(i));
      await table.bulkPut(lot as never);
    }
  },
  /** Mounts the module screen (or the reference) and tells the time to its first painted rows. */
  ouvrir: (vue: 'module' | 'reference') => monter(vue),
  fermer() {
    racine?.unmount();
    racine = null;
  },
  armer() {
    mesure = new Promise<number>((ok) => {
      attente = ok;
      setTimeout(() => {
        if (attente === ok) {
          attente = null;
          ok(NaN);
        }
      }, 3000);
    });
  },
  resultat: () => mesure,
  /** JavaScript heap in use after a collection, in bytes. */
  async memoire() {
    const w = window as unknown as { gc?: () => void };
    for (let i = 0; i < 3; i++) {
      w.gc?.();
      await new Promise((ok) => setTimeout(ok, 50));
    }
    return (performance as unknown as { memory?: { usedJSHeapSize: number } }).memory?.usedJSHeapSize ?? NaN;
  },
};

(window as unknown as { banc: typeof banc }).banc = banc;
