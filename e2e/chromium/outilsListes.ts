// Records as a group keeps them after some months: 40 per module, written straight into the page's
// IndexedDB, with the lookalikes real lists have (shared first names, numbers of one series).
import type { Page } from 'playwright-core';
import { deverrouiller } from './outilsShell';

const PRENOMS = ['Frère Arsène', 'Frère Clarisse', 'Sœur Clarisse', 'Frère Claristin', 'Sœur Merveille', 'Frère Jean-Baptiste', 'Sœur Grâce-Divine', 'Frère Emmanuel'];
const NOMS = ['Mabiala', 'Nkounkou', 'Mbemba', 'Moukoko', 'Bouanga-Loubaki', 'Samba', 'Ngoma', 'Kibangou', 'Malonga', 'Tsiba'];
const SERVICES = ['Intercession', 'Chorale & Louange', 'Enseignement', 'Accueil & Ordre', 'Visite malades', 'Trésorerie'];
const DOMAINES = ['Guérison malade', 'Paix foyer', 'Examens & Études', 'Travail & Projet', 'Action de grâce', 'Paroisse & Nation'];
const THEMES = [
  'Marcher dans la lumière — 1 Jean 1:5-7',
  'La prière persévérante de la veuve — Luc 18',
  'Marcher dans la foi au milieu des épreuves',
  'La fidélité de Dieu dans le désert',
  'Porter les fardeaux les uns des autres',
];
const TITRES = [
  "Les fondements de la prière d'intercession",
  'Les fondements de la louange en esprit',
  'Le jeûne selon Ésaïe 58',
  'Vivre la sanctification au quotidien',
  'La famille chrétienne et la parole',
];

const nom = (i: number) => `${PRENOMS[i % PRENOMS.length]} ${NOMS[Math.floor(i / PRENOMS.length) % NOMS.length]}`;
const date = (i: number) => `${String((i % 28) + 1).padStart(2, '0')}/${String((i % 12) + 1).padStart(2, '0')}/2026`;
const numero = (prefixe: string, i: number) => `${prefixe}-2026-${String(i + 1).padStart(3, '0')}`;

/** The values of the i-th record of each module (table name → values). */
export function valeursListes(i: number): Record<string, Record<string, unknown>> {
  const entree = i % 3 === 0;
  return {
    reunions_priere: {
      code_reunion: numero('REU', i),
      date_reunion: date(i),
      type_rencontre: i % 2 ? "Veillée d'intercession" : 'Prière hebdomadaire',
      conducteur_louange: nom(i + 3),
      theme_rencontre: THEMES[i % THEMES.length],
      participants_presents: 20 + i,
      montant_verse: 5000 + 500 * i,
      statut: i % 4 === 0 ? 'Programmée' : 'Tenue',
    },
    sujets_intercession: {
      code_sujet: numero('SUJ', i),
      date_depot: date(i),
      demandeur_nom: `Famille ${NOMS[i % NOMS.length]} (${PRENOMS[i % PRENOMS.length]})`,
      categorie_priere: DOMAINES[i % DOMAINES.length],
      sentinelle_assignee: `Équipe sentinelle ${(i % 4) + 1}`,
      jours_jeune: (i % 7) + 1,
      statut: i % 5 === 0 ? 'Exaucé / Témoignage' : 'En intercession',
    },
    membres_groupe: {
      code_membre: numero('MBR', i),
      date_adhesion: date(i),
      nom_complet: nom(i),
      telephone: `+242 06 54${i % 10} ${String(10 + i).padStart(2, '0')} ${String(83 - i).padStart(2, '0')}`,
      commission_service: SERVICES[i % SERVICES.length],
      montant_attendu: 10000,
      montant_verse: 2500 * (i % 5),
      reste_a_payer: 10000 - 2500 * (i % 5),
      statut: i % 6 === 0 ? 'En déplacement' : 'Actif',
    },
    enseignements_bibliques: {
      code_enseignement: numero('ENS', i),
      date_enseignement: date(i),
      orateur_biblique: nom(i + 5),
      intitule_theme: TITRES[i % TITRES.length],
      reference_biblique: 'Romains 12:1-2 ; Jacques 5:16',
      duree_minutes: 45,
      statut: i % 3 === 0 ? 'Support imprimé' : 'Dispensé',
    },
    caisse_velisa: {
      numero_piece: numero('CAI', i),
      date_mouvement: date(i),
      type_mouvement: entree ? 'Entrée (Offrande / Don)' : 'Sortie (Dépense / Aide)',
      categorie_caisse: entree ? 'Offrande réunion' : i % 2 ? 'Transport évangélisation' : 'Sonorisation & Chaises',
      beneficiaire_donateur: entree ? 'Assemblée hebdomadaire' : nom(i),
      montant_mvt: entree ? 18500 : 3000 + 250 * i,
      mode_paiement: 'Espèces',
      statut: i % 4 === 0 ? 'Justificatif joint' : 'Validée',
    },
  };
}

/** Writes `valeurs` (table → list of value sets) as real records. */
export async function ecrireFiches(page: Page, valeurs: Record<string, Record<string, unknown>[]>): Promise<void> {
  await page.evaluate(async (tables) => {
    const base = await new Promise<IDBDatabase>((ok, ko) => {
      const r = indexedDB.open('talvor_com_talvor_velisa');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => ko(r.error);
    });
    let instant = Date.now();
    for (const [table, lignes] of Object.entries(tables)) {
      await new Promise<void>((ok, ko) => {
        const t = base.transaction(table, 'readwrite');
        const s = t.objectStore(table);
        for (const v of lignes) {
          const quand = new Date(instant--).toISOString();
          s.put({ ...v, id: crypto.randomUUID(), op_uuid: crypto.randomUUID(), version_enregistrement: 1, cree_le: quand, modifie_le: quand, est_exemple: false, est_formation: false });
        }
        t.oncomplete = () => ok();
        t.onerror = () => ko(t.error);
      });
    }
    base.close();
  }, valeurs);
  // Written beside the page's own store, which cannot see it: the page reads its data again.
  await page.reload();
  await page.locator('[data-testid="ecran-verrouillage"], [data-testid="accueil"]').first().waitFor({ timeout: 60000 });
  if (await page.getByTestId('ecran-verrouillage').isVisible()) await deverrouiller(page, 'Admin01', '123456');
}

/** 40 real records in each of the five modules. */
export async function remplirListes(page: Page, n = 40): Promise<void> {
  const tables: Record<string, Record<string, unknown>[]> = {};
  for (let i = 0; i < n; i++) {
    for (const [table, v] of Object.entries(valeursListes(i))) (tables[table] ??= []).push(v);
  }
  await ecrireFiches(page, tables);
}

export interface Coupure {
  colonne: number;
  texte: string;
  visible: string;
}

export interface Mesures {
  /** Cells whose visible text no longer tells them from another row's different text. */
  confondues: Coupure[];
  /** Cells of the first column not shown whole. */
  referencesCoupees: Coupure[];
  /** Headings cut sideways or downwards, or whose sort mark left its label's line. */
  entetesCoupees: string[];
  /** Actions cell width minus its buttons' width (absent on the phone). */
  margeActions: number | null;
  /** How far the table reaches past its scroll frame sideways (0 or less: no sideways scroll). */
  debordement: number;
  /** Widths of the table's columns, for the failure message. */
  largeurs: number[];
  lignes: number;
}

/**
 * Reads, in the engine, what each data cell of the list `idModule` really shows. Self-contained: it
 * runs inside the page (Chromium's evaluate, or the window's WebDriver script).
 */
export function mesurerListe(idModule: string): Mesures {
  const table = document.querySelector<HTMLTableElement>(`[data-testid="liste-${idModule}"]`)!;
  const lignes = [...table.querySelectorAll<HTMLTableRowElement>('tbody tr[data-ligne]')];
  const nbDonnees = table.querySelectorAll('thead th').length - 2;
  /** Characters of `el`'s own text (badges left out) drawn inside its box. */
  const visible = (el: HTMLElement): { texte: string; visible: string } => {
    const boite = el.getBoundingClientRect();
    const coupe = el.scrollWidth > el.clientWidth + 0.5 || el.scrollHeight > el.clientHeight + 0.5;
    let texte = '';
    let vu = '';
    let dedans = true;
    const parcours = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    for (let n = parcours.nextNode(); n; n = parcours.nextNode()) {
      if ((n.parentElement as HTMLElement).closest('.talvor-badge-exemple')) continue;
      const t = n.textContent ?? '';
      for (let i = 0; i < t.length; i++) {
        texte += t[i];
        if (!dedans) continue;
        const r = document.createRange();
        r.setStart(n, i);
        r.setEnd(n, i + 1);
        const rect = r.getBoundingClientRect();
        if (/\s/.test(t[i]) || (rect.right <= boite.right + 0.5 && rect.bottom <= boite.bottom + 0.5)) vu += t[i];
        else dedans = false;
      }
    }
    // The ellipsis covers the last character or two it follows.
    return { texte: texte.trim(), visible: coupe ? vu.trimEnd().slice(0, -2) : vu.trim() };
  };
  const confondues: Coupure[] = [];
  const referencesCoupees: Coupure[] = [];
  for (let col = 0; col < nbDonnees; col++) {
    const cellules = lignes.map((l) => l.cells[col + 1].querySelector<HTMLElement>('div')!);
    // A status badge is read like a text: what it shows must tell it from the other statuses.
    const badges = cellules.map((c) => c.querySelector<HTMLElement>('.talvor-badge-statut'));
    const vus = cellules.map((c, i) => visible(badges[i] ?? c));
    vus.forEach((v, i) => {
      if (col === 0 && v.visible !== v.texte) referencesCoupees.push({ colonne: col, ...v });
      const autre = vus.find((w, j) => j !== i && w.texte !== v.texte && w.texte.startsWith(v.visible));
      if (autre) confondues.push({ colonne: col, ...v });
    });
  }
  const entetesCoupees: string[] = [];
  for (const th of [...table.querySelectorAll<HTMLElement>('thead th')].slice(1, -1)) {
    const bouton = th.querySelector<HTMLElement>('button')!;
    // The last word and the sort mark that follows it: every character on the same line.
    const fin = th.querySelector<HTMLElement>('.talvor-module-entete-fin');
    const hauts = new Set<number>();
    const parcours = document.createTreeWalker(fin ?? th, NodeFilter.SHOW_TEXT);
    for (let n = parcours.nextNode(); n; n = parcours.nextNode()) {
      for (let i = 0; i < (n.textContent ?? '').length; i++) {
        if (/\s/.test(n.textContent![i])) continue;
        const r = document.createRange();
        r.setStart(n, i);
        r.setEnd(n, i + 1);
        hauts.add(Math.round(r.getBoundingClientRect().top));
      }
    }
    const unLigne = fin === null ? !th.textContent?.includes('[') : hauts.size === 1;
    if (bouton.scrollWidth > bouton.clientWidth + 0.5 || th.scrollHeight > th.clientHeight + 0.5 || !unLigne) entetesCoupees.push(th.textContent ?? '');
  }
  const actions = lignes[0]?.querySelector<HTMLElement>('.talvor-module-actions');
  const margeActions = actions ? actions.closest('td')!.getBoundingClientRect().width - actions.getBoundingClientRect().width : null;
  const cadre = table.closest<HTMLElement>('.talvor-module-table-cadre')!;
  const debordement = cadre.scrollWidth - cadre.clientWidth;
  const largeurs = [...table.querySelectorAll<HTMLElement>('thead th')].map((th) => Math.round(th.getBoundingClientRect().width));
  return { confondues, referencesCoupees, entetesCoupees, margeActions, debordement, largeurs, lignes: lignes.length };
}
