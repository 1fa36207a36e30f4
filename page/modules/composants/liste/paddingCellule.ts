// Side padding of the wide list's cells: the table layout's own, brought down when the columns lack
// room (see `plafondPadding`).
import type { CSSProperties } from 'react';

/** The wide table's padding without a table layout (liste.css). */
export const PADDING_PAR_DEFAUT = 8;

/** Horizontal padding of a CSS padding value ("10px 12px"), or the table's own. */
export function paddingHorizontal(padding: unknown): number {
  if (typeof padding === 'number') return padding;
  const parts = typeof padding === 'string' ? padding.trim().split(/\s+/).map((x) => parseFloat(x)) : [];
  const h = parts.length >= 2 ? parts[1] : parts[0];
  return Number.isFinite(h) ? Math.max(h, parts.length >= 4 && Number.isFinite(parts[3]) ? parts[3] : 0) : PADDING_PAR_DEFAUT;
}

/** A cell's style with its side padding at most `plafond` pixels (its vertical padding kept). */
export function stylePlafonne(style: CSSProperties | undefined, plafond: number | null): CSSProperties | undefined {
  if (plafond === null) return style;
  const h = Math.min(paddingHorizontal(style?.padding), plafond);
  const padding = style?.padding;
  const vertical = typeof padding === 'number' ? `${padding}px` : typeof padding === 'string' && padding.trim() !== '' ? padding.trim().split(/\s+/)[0] : '0';
  return { ...style, padding: `${vertical} ${h}px` };
}
