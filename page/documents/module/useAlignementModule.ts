// Alignment mode of the module table: the selected cell and scope, the module's stored layout, and
// what the table asks of it. Cleared when the module changes.
import { useCallback, useMemo, useState, type CSSProperties } from 'react';
import type { DefinitionModule } from '../../core/catalogue';
import { stockageLocal } from '../../core/stockage/stockage';
import type { CelluleTableau, MiseEnPageTableau } from '../../ui/miseEnPageTableau';
import { espacement } from '../geometrie';
import {
  LIGNE_ENTETE,
  alignementEffectif,
  alignerCellule,
  alignerColonne,
  changerDensite,
  enregistrerPreferencesAlignement,
  lirePreferencesAlignement,
  reinitialiserAlignement,
  type PreferencesAlignement,
} from '../preferences/alignement';
import { INFOBULLE_ENTETE_ALIGNEMENT, INFOBULLE_ENTETE_TRI } from '../preferences/textes';
import type { AlignementPartiel } from '../types';

export type Portee = 'cellule' | 'colonne';

export interface CibleAlignement {
  /** Record id, or the heading row id. */
  ligne: string;
  cle: string;
  /** Displayed row from 1; 0 for a heading. */
  rang: number;
  portee: Portee;
}

interface Etat {
  moduleId: string;
  actif: boolean;
  cible: CibleAlignement | null;
  preferences: PreferencesAlignement;
}

export interface ControleAlignement {
  etat(config: DefinitionModule): Etat;
  /** Switches the mode; switched on with nothing selected, the first displayed row's first column is. */
  basculer(config: DefinitionModule, premiere: { ficheId: string; cle: string } | null): void;
  choisirPortee(config: DefinitionModule, portee: Portee): void;
  appliquer(config: DefinitionModule, partiel: AlignementPartiel): void;
  reinitialiser(config: DefinitionModule): void;
  table: MiseEnPageTableau;
}

function cibleDe(c: CelluleTableau, portee: Portee): CibleAlignement {
  return c.ficheId === undefined
    ? { ligne: LIGNE_ENTETE, cle: c.champ.cle, rang: 0, portee }
    : { ligne: c.ficheId, cle: c.champ.cle, rang: c.rang ?? 1, portee };
}

export function useAlignementModule(): ControleAlignement {
  const [brut, setBrut] = useState<Etat | null>(null);
  const etat = useCallback(
    (config: DefinitionModule): Etat =>
      brut && brut.moduleId === config.id
        ? brut
        : { moduleId: config.id, actif: false, cible: null, preferences: lirePreferencesAlignement(stockageLocal(), config.id) },
    [brut],
  );
  const changer = useCallback((config: DefinitionModule, f: (e: Etat) => Etat) => setBrut(f(etat(config))), [etat]);

  return useMemo<ControleAlignement>(() => {
    const stocker = (config: DefinitionModule, preferences: PreferencesAlignement) =>
      changer(config, (e) => ({ ...e, preferences: enregistrerPreferencesAlignement(stockageLocal(), config.id, preferences) }));
    const table: MiseEnPageTableau = {
      actif: (config) => etat(config).actif,
      style: ({ config, champ, ficheId }): CSSProperties => {
        const a = alignementEffectif(etat(config).preferences, ficheId ?? LIGNE_ENTETE, champ.cle, champ.type);
        return { textAlign: a.h, verticalAlign: a.v, padding: espacement(a.pad).ecran };
      },
      infobulleEntete: (config) => (etat(config).actif ? INFOBULLE_ENTETE_ALIGNEMENT : INFOBULLE_ENTETE_TRI),
      selectionnee: (c) => {
        const e = etat(c.config);
        return e.actif && !!e.cible && e.cible.cle === c.champ.cle && e.cible.ligne === (c.ficheId ?? LIGNE_ENTETE);
      },
      cliquer: (c) => {
        if (!etat(c.config).actif) return false;
        changer(c.config, (e) => ({ ...e, cible: cibleDe(c, c.ficheId === undefined ? 'colonne' : 'cellule') }));
        return true;
      },
      doubleCliquer: (c) => changer(c.config, (e) => ({ ...e, actif: true, cible: cibleDe(c, c.ficheId === undefined ? 'colonne' : 'cellule') })),
    };
    return {
      etat,
      table,
      basculer: (config, premiere) =>
        changer(config, (e) => {
          if (e.actif) return { ...e, actif: false };
          const cible = e.cible ?? (premiere ? { ligne: premiere.ficheId, cle: premiere.cle, rang: 1, portee: 'cellule' as const } : null);
          return { ...e, actif: true, cible };
        }),
      choisirPortee: (config, portee) => changer(config, (e) => (e.cible ? { ...e, cible: { ...e.cible, portee } } : e)),
      appliquer: (config, partiel) => {
        const e = etat(config);
        if (!e.cible) {
          if (partiel.pad) stocker(config, changerDensite(e.preferences, partiel.pad));
          return;
        }
        stocker(
          config,
          e.cible.portee === 'colonne'
            ? alignerColonne(e.preferences, e.cible.cle, partiel)
            : alignerCellule(e.preferences, e.cible.ligne, e.cible.cle, partiel),
        );
      },
      reinitialiser: (config) => changer(config, (e) => ({ ...e, preferences: reinitialiserAlignement(stockageLocal(), config.id) })),
    };
  }, [etat, changer]);
}
