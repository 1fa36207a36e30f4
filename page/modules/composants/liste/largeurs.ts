// Column widths of the list tables, measured in the page's own font and following the frame's width.
import { type RefObject, useLayoutEffect, useMemo, useState } from 'react';
import { type Champ, estChampMonetaire, estChampTelephone } from '../../../core/catalogue';
import type { Fiche } from '../../../core/store/fiche';
import { motStatutCourt } from '../../logique/statut';
import { type ColonneAMesurer, type Mesure, besoinColonne, mesureParCaracteres, repartirLargeurs } from '../../logique/largeursColonnes';
import { texteCellule } from './cellule';

const mesures = new Map<string, Mesure>();

function contexteDessin(): CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D | null {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(1, 1).getContext('2d');
  if (typeof document === 'undefined' || /jsdom/i.test(navigator.userAgent)) return null;
  return document.createElement('canvas').getContext('2d');
}

/** Text width in the page's font at this size and weight (an estimate where nothing can draw). */
export function mesureTexte(taille: number, graisse: number): Mesure {
  const famille = typeof document === 'undefined' ? 'sans-serif' : getComputedStyle(document.body).fontFamily || 'sans-serif';
  const cle = `${graisse} ${taille}px ${famille}`;
  let m = mesures.get(cle);
  if (!m) {
    const ctx = contexteDessin();
    if (ctx) ctx.font = cle;
    m = mesureParCaracteres((c) => (ctx ? ctx.measureText(c).width : taille * (graisse >= 600 ? 0.66 : 0.6)));
    mesures.set(cle, m);
  }
  return m;
}

/** Width of an element's content box, followed on resize. */
export function useLargeurElement(ref: RefObject<HTMLElement>): number {
  const [largeur, setLargeur] = useState(0);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    const lire = () => setLargeur(el.clientWidth);
    lire();
    if (typeof ResizeObserver === 'undefined') return;
    const obs = new ResizeObserver(lire);
    obs.observe(el);
    return () => obs.disconnect();
  }, [ref]);
  return largeur;
}

export interface ReglageColonnes {
  /** Heading shown for each column. */
  entete(c: Champ): string;
  /** Cell text and font: wide list 14 px, phone 13 px; statuses in their badge. */
  taille: number;
  /** Short status words (phone badges). */
  statutCourt: boolean;
  /** Cell padding and badge room, in pixels. */
  marge: number;
  /** Texts of the first column may wrap (phone) or stay on one line (wide list). */
  premiereSurDeuxLignes: boolean;
  devise: string;
}

const BADGE_STATUT = 22;

/** Whether a column's cells stay on one line: the reference, dates, amounts, telephones and statuses. */
export function colonneUneLigne(c: Champ, i: number, premiereSurDeuxLignes: boolean): boolean {
  if (i === 0) return !premiereSurDeuxLignes;
  return c.type === 'date' || c.type === 'statut' || c.type === 'entier' || c.type === 'calcule' || estChampMonetaire(c.cle, c.type) || estChampTelephone(c.cle);
}

/**
 * Widths of the data columns given every record of the module (not only those listed, so that a
 * search does not move the columns), in the `disponible` pixels left by the fixed columns.
 */
export function useLargeursColonnes(champs: readonly Champ[], fiches: readonly Fiche[], r: ReglageColonnes, disponible: number): number[] {
  const { taille, statutCourt, marge, premiereSurDeuxLignes, devise } = r;
  const { entete } = r;
  const besoins = useMemo(() => {
    const texte = mesureTexte(taille, 400);
    const gras = mesureTexte(taille, 700);
    const badge = mesureTexte(statutCourt ? 12 : 13, 600);
    const exemple = fiches.some((f) => f.est_exemple === true) ? mesureTexte(11, 700)('EXEMPLE') + 18 : 0;
    return champs.map((c, i) => {
      const statut = c.type === 'statut';
      const valeurs = fiches.map((f) => {
        if (statut) return statutCourt ? motStatutCourt(String(f[c.cle] ?? '').trim()) : String(f[c.cle] ?? '').trim();
        return texteCellule(c, f[c.cle], devise, estChampMonetaire(c.cle, c.type), true);
      });
      const colonne: ColonneAMesurer = {
        entete: entete(c),
        valeurs,
        uneLigne: colonneUneLigne(c, i, premiereSurDeuxLignes),
        marge: marge + (statut ? BADGE_STATUT : 0) + (i === 0 ? exemple : 0),
      };
      return besoinColonne(colonne, statut ? badge : texte, gras);
    });
  }, [champs, fiches, taille, statutCourt, marge, premiereSurDeuxLignes, devise, entete]);
  return useMemo(() => repartirLargeurs(besoins, disponible), [besoins, disponible]);
}
