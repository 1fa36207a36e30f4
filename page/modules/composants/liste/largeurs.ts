// Column widths of the list tables, measured in the page's own font and following the frame's width.
import { type RefObject, useLayoutEffect, useMemo, useState } from 'react';
import { type Champ, estChampMonetaire, estChampTelephone } from '../../../core/catalogue';
import type { Fiche } from '../../../core/store/fiche';
import { motStatutCourt } from '../../logique/statut';
import { type BesoinColonne, type ColonneAMesurer, type Mesure, MARQUE_TRI, besoinColonne, mesureParCaracteres, repartirLargeurs } from '../../logique/largeursColonnes';
import { texteCellule } from './cellule';

interface MesureDom {
  mesure: Mesure;
  /** Measures at once (one layout) the characters of these texts not measured yet. */
  preparer(textes: Iterable<string>): void;
}

const mesures = new Map<string, MesureDom>();

/**
 * Text width in the page's own font at this size and weight, from the width of each character as
 * the engine lays it out (an estimate where nothing is laid out, as in tests without an engine).
 */
export function mesureTexte(taille: number, graisse: number): MesureDom {
  const cle = `${graisse} ${taille}`;
  let m = mesures.get(cle);
  if (m) return m;
  const largeurs = new Map<string, number>();
  const estimee = taille * (graisse >= 600 ? 0.66 : 0.6);
  const preparer = (textes: Iterable<string>) => {
    const nouveaux = new Set<string>();
    for (const t of textes) for (const c of t) if (!largeurs.has(c)) nouveaux.add(c);
    if (nouveaux.size === 0) return;
    if (typeof document === 'undefined' || !document.body) {
      for (const c of nouveaux) largeurs.set(c, estimee);
      return;
    }
    const boite = document.createElement('div');
    boite.setAttribute('aria-hidden', 'true');
    boite.style.cssText = `position:absolute;left:-10000px;top:0;visibility:hidden;white-space:pre;font-size:${taille}px;font-weight:${graisse}`;
    const spans = [...nouveaux].map((c) => {
      const s = document.createElement('span');
      // Ten in a row, so that sub-pixel widths add up as they do in a text.
      s.textContent = c.repeat(10);
      boite.appendChild(s);
      return [c, s] as const;
    });
    document.body.appendChild(boite);
    for (const [c, s] of spans) {
      const w = s.getBoundingClientRect().width / 10;
      largeurs.set(c, w > 0 || /\s/.test(c) ? w : estimee);
    }
    boite.remove();
  };
  const mesure = mesureParCaracteres((c) => {
    if (!largeurs.has(c)) preparer([c]);
    return largeurs.get(c) ?? estimee;
  });
  m = { mesure, preparer };
  mesures.set(cle, m);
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
  /** Room around a column's texts in its cells (their padding), in pixels. */
  marge(c: Champ): number;
  /** Texts of the first column may wrap (phone) or stay on one line (wide list). */
  premiereSurDeuxLignes: boolean;
  devise: string;
}

/**
 * Records the widths are taken from: the module's most recent ones. Beyond this a long register costs
 * more time than it changes the widths.
 */
const ECHANTILLON = 2000;
/** A status badge's padding around its word. */
const BADGE_STATUT = 20;
const BADGE_STATUT_TELEPHONE = 12;

/** Whether a column's cells stay on one line: the reference, dates, amounts, telephones and statuses. */
export function colonneUneLigne(c: Champ, i: number, premiereSurDeuxLignes: boolean): boolean {
  if (i === 0) return !premiereSurDeuxLignes;
  return c.type === 'date' || c.type === 'statut' || c.type === 'entier' || c.type === 'calcule' || estChampMonetaire(c.cle, c.type) || estChampTelephone(c.cle);
}

/** How a column may be narrowed (see `ColonneAMesurer`): the first free text after the reference names the record. */
function sorteColonne(champs: readonly Champ[], i: number, premiereSurDeuxLignes: boolean): ColonneAMesurer['sorte'] {
  const c = champs[i];
  if (c.type === 'statut') return 'badge';
  if (i === 0) return premiereSurDeuxLignes ? 'nom' : 'entier';
  if (colonneUneLigne(c, i, premiereSurDeuxLignes)) return 'entier';
  const nom = champs.findIndex((x, j) => j > 0 && x.type === 'texte' && !estChampTelephone(x.cle));
  return nom === i ? 'nom' : 'texte';
}

/**
 * What the data columns need given every record of the module (not only those listed, so that a
 * search does not move the columns).
 */
export function useBesoinsColonnes(champs: readonly Champ[], fiches: readonly Fiche[], r: ReglageColonnes): BesoinColonne[] {
  const { taille, statutCourt, marge, premiereSurDeuxLignes, devise } = r;
  const { entete } = r;
  return useMemo(() => {
    const texte = mesureTexte(taille, 400);
    const gras = mesureTexte(taille, 700);
    const badge = mesureTexte(statutCourt ? 12 : taille - 1, 600);
    const petit = mesureTexte(statutCourt ? 10 : 11, 700);
    const badgeExemple = statutCourt ? 'EX' : 'EXEMPLE';
    petit.preparer([badgeExemple]);
    const exemple = fiches.some((f) => f.est_exemple === true) ? petit.mesure(badgeExemple) + (statutCourt ? 12 : 14) : 0;
    const echantillon = fiches.length > ECHANTILLON ? fiches.slice(0, ECHANTILLON) : fiches;
    const colonnes = champs.map((c, i): ColonneAMesurer => {
      const statut = c.type === 'statut';
      const valeurs = echantillon.map((f) => {
        if (statut) return statutCourt ? motStatutCourt(String(f[c.cle] ?? '').trim()) : String(f[c.cle] ?? '').trim();
        return texteCellule(c, f[c.cle], devise, estChampMonetaire(c.cle, c.type), true);
      });
      // On the phone the "EX" tag sits beside the reference; on the wide list "EXEMPLE" goes above it.
      const premiere = i === 0 && exemple > 0;
      return {
        entete: entete(c),
        valeurs,
        sorte: sorteColonne(champs, i, premiereSurDeuxLignes),
        marge: marge(c) + (premiere && statutCourt ? exemple : 0),
        badgeAuDessus: premiere && !statutCourt ? exemple : undefined,
      };
    });
    gras.preparer(colonnes.map((c) => c.entete + MARQUE_TRI));
    colonnes.forEach((c, i) => (champs[i].type === 'statut' ? badge : texte).preparer(c.valeurs));
    texte.preparer(['…']);
    const dansBadge = (t: string) => badge.mesure(t) + (statutCourt ? BADGE_STATUT_TELEPHONE : BADGE_STATUT);
    return colonnes.map((c, i) => besoinColonne(c, champs[i].type === 'statut' ? dansBadge : texte.mesure, gras.mesure));
  }, [champs, fiches, taille, statutCourt, marge, premiereSurDeuxLignes, devise, entete]);
}

/** Widths of the data columns in the `disponible` pixels left by the fixed columns. */
export function useLargeursColonnes(
  champs: readonly Champ[],
  fiches: readonly Fiche[],
  r: ReglageColonnes,
  disponible: number,
  triColonne: string,
): number[] {
  const besoins = useBesoinsColonnes(champs, fiches, r);
  const trie = champs.findIndex((c) => c.cle === triColonne);
  return useMemo(() => repartirLargeurs(besoins, disponible, trie), [besoins, disponible, trie]);
}
