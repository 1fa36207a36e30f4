// How the module table draws and selects its cells for layout: the documents feature provides it,
// the module screen's tables read it. Without a provider the table keeps its plain look.
import { createContext, useContext, type CSSProperties } from 'react';
import type { Champ, DefinitionModule } from '../core/catalogue';

/** One cell of the module table: a heading (no record) or a body cell of a displayed row. */
export interface CelluleTableau {
  config: DefinitionModule;
  champ: Champ;
  /** The record's id; absent for a heading. */
  ficheId?: string;
  /** Displayed row, counted from 1; absent for a heading. */
  rang?: number;
}

export interface MiseEnPageTableau {
  /** Whether the module's table is in alignment mode. */
  actif(config: DefinitionModule): boolean;
  style(cellule: CelluleTableau): CSSProperties;
  infobulleEntete(config: DefinitionModule): string;
  selectionnee(cellule: CelluleTableau): boolean;
  /** In alignment mode selects the cell and answers true; otherwise answers false (the click sorts or opens). */
  cliquer(cellule: CelluleTableau): boolean;
  /** Selects the cell and switches alignment mode on. */
  doubleCliquer(cellule: CelluleTableau): void;
}

export const ContexteMiseEnPageTableau = createContext<MiseEnPageTableau | null>(null);

export function useMiseEnPageTableau(): MiseEnPageTableau | null {
  return useContext(ContexteMiseEnPageTableau);
}
