// The page's folders import one another in one direction only: the shell wires the features together,
// the features stand on the shared interface (ui/), the host bridge (hote/) and the pure core (core/).
// This reads every import of every source file and names the ones that point the wrong way.
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const racine = dirname(fileURLToPath(import.meta.url));

/** What each folder may import, besides itself and packages. */
const AUTORISES: Record<string, readonly string[]> = {
  core: [],
  hote: ['core'],
  ui: ['hote', 'core'],
  modules: ['ui', 'hote', 'core'],
  documents: ['ui', 'hote', 'core'],
  exchange: ['ui', 'hote', 'core'],
  team: ['exchange', 'ui', 'hote', 'core'],
  training: ['ui', 'hote', 'core'],
  shell: ['modules', 'documents', 'exchange', 'team', 'training', 'ui', 'hote', 'core'],
  essais: ['core'],
};

/** Packages that touch the screen: never in the core. */
const PAQUETS_INTERFACE = /^(react|react-dom)(\/|$)/;

const estTest = (fichier: string) => /\.test\.tsx?$/.test(fichier);
const estOutilDEssai = (fichier: string) => estTest(fichier) || /\.testutil\.tsx?$/.test(fichier);

function sources(dossier: string): string[] {
  return readdirSync(dossier).flatMap((nom) => {
    const chemin = join(dossier, nom);
    if (statSync(chemin).isDirectory()) return nom === 'node_modules' || nom === 'dist' || nom === 'assets' ? [] : sources(chemin);
    return /\.tsx?$/.test(nom) ? [chemin] : [];
  });
}

function importations(texte: string): string[] {
  const trouvees: string[] = [];
  const motif = /(?:^|[^.\w])(?:import|export)\s[^'"]*?from\s*['"]([^'"]+)['"]|import\s*\(\s*['"]([^'"]+)['"]\s*\)|^\s*import\s*['"]([^'"]+)['"]/gm;
  for (const m of texte.matchAll(motif)) trouvees.push(m[1] ?? m[2] ?? m[3]);
  return trouvees;
}

/** First folder of a path inside page/ (a folder itself, for an import of its index), or '' for the
 *  files at its root (entry, test set-up). */
function dossierDe(chemin: string): string {
  const rel = relative(racine, chemin);
  if (rel.includes(sep)) return rel.split(sep)[0];
  return existsSync(chemin) && statSync(chemin).isDirectory() ? rel : '';
}

/** Every import that breaks the arrows, as "file → import (reason)". */
export function importationsInterdites(fichiers: readonly string[], lire: (f: string) => string): string[] {
  const fautes: string[] = [];
  for (const fichier of fichiers) {
    const source = dossierDe(fichier);
    const permis = AUTORISES[source];
    if (!permis) continue;
    for (const cible of importations(lire(fichier))) {
      if (!cible.startsWith('.')) {
        if (source === 'core' && PAQUETS_INTERFACE.test(cible)) fautes.push(`${relative(racine, fichier)} → ${cible} (le cœur n'utilise pas React)`);
        continue;
      }
      const dossierCible = dossierDe(resolve(dirname(fichier), cible));
      if (dossierCible === source) continue;
      if (permis.includes(dossierCible)) continue;
      if (estOutilDEssai(fichier) && dossierCible === 'essais') continue;
      fautes.push(`${relative(racine, fichier)} → ${cible}`);
    }
  }
  return fautes;
}

/** Exported type and interface names defined in more than one file, as "Nom : a.ts, b.ts". */
export function typesEnDouble(fichiers: readonly string[], lire: (f: string) => string): string[] {
  const definitions = new Map<string, string[]>();
  const motif = /^export\s+(?:declare\s+)?(?:type|interface)\s+(\w+)/gm;
  for (const fichier of fichiers) {
    for (const m of lire(fichier).matchAll(motif)) {
      definitions.set(m[1], [...(definitions.get(m[1]) ?? []), relative(racine, fichier)]);
    }
  }
  return [...definitions].filter(([, ou]) => ou.length > 1).map(([nom, ou]) => `${nom} : ${ou.join(', ')}`);
}

describe('un seul type par nom', () => {
  it('aucun nom de type exporté n’est défini deux fois dans la page', () => {
    const fichiers = sources(racine).filter((f) => !estOutilDEssai(f));
    expect(typesEnDouble(fichiers, (f) => readFileSync(f, 'utf8'))).toEqual([]);
  });

  it.each([
    [['export type A = 1;', 'export interface A { x: 1 }'], 1],
    [['export type A = 1;\nexport type B = 2;', 'export type { A } from "./a";\nimport type { B } from "./a";'], 0],
    [['type A = 1;', 'type A = 2;'], 0],
    [['export declare type A = 1;', 'export type A<T> = T;'], 1],
  ])('%j → %i doublon(s)', (textes, attendus) => {
    const fichiers = textes.map((_, i) => join(racine, `f${i}.ts`));
    expect(typesEnDouble(fichiers, (f) => textes[fichiers.indexOf(f)])).toHaveLength(attendus);
  });
});

describe('sens des dépendances de la page', () => {
  it('aucune importation ne remonte', () => {
    const fichiers = sources(racine);
    expect(importationsInterdites(fichiers, (f) => readFileSync(f, 'utf8'))).toEqual([]);
  });

  it('le cœur ne touche ni au DOM ni à la fenêtre', () => {
    const fautes = sources(join(racine, 'core'))
      .filter((f) => !estTest(f))
      .filter((f) => /\b(window|document)\s*[.[]/.test(readFileSync(f, 'utf8').replace(/\/\/.*$|\/\*[\s\S]*?\*\//gm, '')))
      .map((f) => relative(racine, f));
    expect(fautes).toEqual([]);
  });

  it.each([
    ['core/a.ts', "import { Icone } from '../ui/Icone';", 1],
    ['core/a.ts', "import { useState } from 'react';", 1],
    ['modules/a.tsx', "import { useServices } from '../shell/services';", 1],
    ['documents/a.ts', "import type { Fiche } from '../modules/logique/types';", 1],
    ['team/a.ts', "import { EcranModule } from '../modules/EcranModule';", 1],
    ['ui/a.tsx', "export { Racine } from '../shell/Racine';", 1],
    ['hote/a.ts', "const m = await import('../ui/Icone');", 1],
    ['core/a.test.ts', "import { viderBase } from '../essais/base';", 0],
    ['team/a.testutil.ts', "import { viderBase } from '../essais/base';", 0],
    ['core/a.ts', "import { viderBase } from '../essais/base';", 1],
    ['core/a.ts', "import { EcranModule } from '../modules';", 1],
    ['shell/a.tsx', "import { EcranModule } from '../modules/EcranModule';\nimport './styles/base.css';", 0],
    ['team/a.ts', "import type { ConflitSync } from '../exchange/conflits';", 0],
  ])('%s : « %s » → %i faute(s)', (fichier, texte, attendues) => {
    expect(importationsInterdites([join(racine, fichier)], () => texte)).toHaveLength(attendues);
  });
});
