// What the wide and the phone list tables have in common: their inputs, the selection boxes, the
// sortable headings and the spacer rows standing for the rows not rendered.
import type { CSSProperties, ReactNode } from 'react';
import type { Champ, DefinitionModule, SensTri } from '../../../core/catalogue';
import type { Fiche } from '../../../core/store/fiche';

/** Inputs shared by both list tables. */
export interface ProprietesTable {
  config: DefinitionModule;
  fiches: readonly Fiche[];
  /** Every record of the module, listed or not: the columns are sized from them. */
  fichesModule: readonly Fiche[];
  devise: string;
  triColonne: string;
  triSens: SensTri;
  selection: ReadonlySet<string>;
  toutSelectionne: boolean;
  onTri(cle: string): void;
  onCocher(id: string): void;
  onToutCocher(): void;
  onOuvrir(f: Fiche): void;
}

export function CaseToutSelectionner({ p }: { p: ProprietesTable }) {
  return (
    <th className="talvor-module-col-case">
      <input type="checkbox" aria-label="Tout sélectionner" title="Tout sélectionner" checked={p.toutSelectionne} onChange={p.onToutCocher} />
    </th>
  );
}

export function EnteteTriable({
  p,
  champ,
  className,
  title,
  style,
  children,
  onClic,
  onDoubleClic,
}: {
  p: ProprietesTable;
  champ: Champ;
  className?: string;
  title?: string;
  style?: CSSProperties;
  children: ReactNode;
  /** Answers true when it consumed the click (the heading then does not sort). */
  onClic?: () => boolean;
  onDoubleClic?: () => void;
}) {
  const trie = p.triColonne === champ.cle;
  return (
    <th className={className} title={title} style={style} aria-sort={trie ? (p.triSens === 'asc' ? 'ascending' : 'descending') : undefined} onDoubleClick={onDoubleClic}>
      <button type="button" className="talvor-module-entete-tri" style={style ? { textAlign: style.textAlign } : undefined} onClick={() => onClic?.() || p.onTri(champ.cle)}>
        {children}
      </button>
    </th>
  );
}

/**
 * A heading's label and its sort mark: the mark stays on the line of the label's last word, so a
 * wrapped heading never leaves it alone on a line.
 */
export function LibelleTri({ libelle, marque }: { libelle: string; marque: string }) {
  const coupure = libelle.trimEnd().lastIndexOf(' ');
  const debut = coupure < 0 ? '' : libelle.slice(0, coupure + 1);
  return (
    <>
      {debut}
      <span className="talvor-module-entete-fin">
        {libelle.slice(debut.length)}
        {marque}
      </span>
    </>
  );
}

/** The first cell of a row: its selection box, named by the row's first column. */
export function CaseLigne({ p, fiche, premiere }: { p: ProprietesTable; fiche: Fiche; premiere: Champ | undefined }) {
  return (
    <td className="talvor-module-col-case">
      <input type="checkbox" aria-label={`Sélectionner ${String(fiche[premiere?.cle ?? ''] ?? fiche.id)}`} checked={p.selection.has(fiche.id)} onChange={() => p.onCocher(fiche.id)} />
    </td>
  );
}

/** Stands for `lignes` rows not rendered, so the scroll bar keeps the whole list's height. */
export function LigneEspace({ lignes, hauteur, colonnes }: { lignes: number; hauteur: number; colonnes: number }) {
  if (lignes <= 0) return null;
  return (
    <tr aria-hidden="true" className="talvor-module-espace">
      <td colSpan={colonnes} style={{ height: lignes * hauteur }} />
    </tr>
  );
}

export function classeLigne(p: ProprietesTable, f: Fiche): string | undefined {
  return p.selection.has(f.id) ? 'talvor-module-ligne-choisie' : undefined;
}
