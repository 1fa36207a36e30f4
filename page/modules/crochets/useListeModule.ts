// What the list of one module keeps: search, filter, sort and scroll (remembered while the page lives)
// and the selected records.
import { useCallback, useEffect, useState } from 'react';
import type { DefinitionModule } from '../../core/catalogue';
import type { Fiche } from '../../core/store/fiche';
import { type ContexteListe, enregistrerContexteListe, lireContexteListe } from '../logique/contexteListe';
import { FILTRE_TOUS } from '../logique/recherche';

export interface ListeModule {
  contexte: ContexteListe;
  modifierContexte(c: Partial<ContexteListe>): void;
  selection: ReadonlySet<string>;
  choisirSelection(s: ReadonlySet<string>): void;
  /** Takes records out of the selection (after they were deleted). */
  oublierSelection(ids: ReadonlySet<string>): void;
}

export function useListeModule(config: DefinitionModule, fiches: readonly Fiche[]): ListeModule {
  const [contexte, setContexte] = useState<ContexteListe>(
    () =>
      lireContexteListe(config.id) ?? {
        recherche: '',
        filtreStatut: FILTRE_TOUS,
        triColonne: config.triDefaut.colonne,
        triSens: config.triDefaut.sens,
        scrollY: 0,
      },
  );
  const [selection, setSelection] = useState<ReadonlySet<string>>(() => new Set());

  useEffect(() => enregistrerContexteListe(config.id, contexte), [config.id, contexte]);

  // The selection forgets records that are gone.
  useEffect(() => {
    setSelection((s) => {
      if (s.size === 0) return s;
      const presents = new Set(fiches.map((f) => f.id));
      const reste = new Set([...s].filter((id) => presents.has(id)));
      return reste.size === s.size ? s : reste;
    });
  }, [fiches]);

  const modifierContexte = useCallback((c: Partial<ContexteListe>) => setContexte((x) => ({ ...x, ...c })), []);
  const oublierSelection = useCallback(
    (ids: ReadonlySet<string>) => setSelection((s) => new Set([...s].filter((id) => !ids.has(id)))),
    [],
  );

  return { contexte, modifierContexte, selection, choisirSelection: setSelection, oublierSelection };
}
