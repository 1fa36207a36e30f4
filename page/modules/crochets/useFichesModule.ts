import { useCallback, useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { ordonnerParModification } from '../logique/tri';
import { fichesDuMode, listeGardee } from '../donnees/listeGardee';
import type { Fiche } from '../../core/store/fiche';

export interface FichesModule {
  fiches: readonly Fiche[];
  chargement: boolean;
  erreur: string;
  /** Resolves once the list shows every change already committed. */
  recharger(): Promise<void>;
}

const estFiche = (v: unknown): v is Fiche =>
  !!v && typeof v === 'object' && typeof (v as { id?: unknown }).id === 'string';

const AUCUNE: readonly Fiche[] = [];

/**
 * Records of the module shown by the screen, latest change first: the table's kept list (which follows
 * every write, collaborators' included) or the owner's snapshot on a collaborator device.
 */
export function useFichesModule(
  table: string,
  modeFormation: boolean,
  tablesExternes: Readonly<Record<string, readonly Record<string, unknown>[]>> | null | undefined,
): FichesModule {
  const externe = !!tablesExternes && !modeFormation;
  const lignesExternes = externe ? tablesExternes?.[table] : undefined;
  const gardee = listeGardee(table);
  const etat = useSyncExternalStore(gardee.abonner, gardee.etat);

  useEffect(() => {
    if (!externe) void gardee.charger();
  }, [externe, gardee]);

  const fichesExternes = useMemo(
    () => (externe ? ordonnerParModification((lignesExternes ?? []).filter(estFiche).filter((f) => f.est_formation !== true)) : AUCUNE),
    [externe, lignesExternes],
  );
  const fichesLocales = useMemo(() => (etat.fiches ? fichesDuMode(etat.fiches, modeFormation) : AUCUNE), [etat.fiches, modeFormation]);

  // Opened while told changes are still being read: the list waits for them rather than show an older state.
  const aJour = etat.fiches !== null && !etat.enRetard;
  const [pretPour, setPretPour] = useState<string | null>(null);
  useEffect(() => {
    if (aJour) setPretPour(table);
  }, [aJour, table]);
  const pret = aJour || pretPour === table;

  const recharger = useCallback(async () => {
    if (!externe) await gardee.charger();
  }, [externe, gardee]);

  if (externe) return { fiches: fichesExternes, chargement: false, erreur: '', recharger };
  return { fiches: fichesLocales, chargement: !pret && !etat.erreur, erreur: etat.erreur, recharger };
}
