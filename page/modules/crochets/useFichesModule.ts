import { useCallback, useEffect, useRef, useState } from 'react';
import { lireFiches } from '../../core/store/enregistrement';
import { ordonnerParModification } from '../logique/tri';
import type { Fiche } from '../../core/store/fiche';

export interface FichesModule {
  fiches: Fiche[];
  chargement: boolean;
  erreur: string;
  recharger(): Promise<void>;
}

const estFiche = (v: unknown): v is Fiche =>
  !!v && typeof v === 'object' && typeof (v as { id?: unknown }).id === 'string';

/** Records of the module shown by the screen, latest change first, from the store or the owner's snapshot. */
export function useFichesModule(
  table: string,
  modeFormation: boolean,
  tablesExternes: Readonly<Record<string, readonly Record<string, unknown>[]>> | null | undefined,
  /** Grows when records were written from elsewhere (collaborators' changes): the list is read again. */
  versionDonnees = 0,
): FichesModule {
  const externe = !!tablesExternes && !modeFormation;
  const [fiches, setFiches] = useState<Fiche[]>([]);
  const [chargement, setChargement] = useState(!externe);
  const [erreur, setErreur] = useState('');
  const demande = useRef(0);

  const lignesExternes = externe ? tablesExternes?.[table] : undefined;

  const recharger = useCallback(async () => {
    const n = ++demande.current;
    if (externe) {
      const lignes = (lignesExternes ?? []).filter(estFiche).filter((f) => f.est_formation !== true);
      setFiches(ordonnerParModification(lignes));
      setChargement(false);
      return;
    }
    try {
      const toutes = await lireFiches(table);
      if (n !== demande.current) return;
      setFiches(ordonnerParModification(toutes.filter((f) => (f.est_formation === true) === modeFormation)));
      setErreur('');
    } catch (e) {
      if (n !== demande.current) return;
      setErreur(`Lecture des données impossible : ${e instanceof Error ? e.message : String(e)}`);
    } finally {
      if (n === demande.current) setChargement(false);
    }
  }, [externe, lignesExternes, table, modeFormation]);

  useEffect(() => {
    void recharger();
  }, [recharger, versionDonnees]);

  return { fiches, chargement, erreur, recharger };
}
