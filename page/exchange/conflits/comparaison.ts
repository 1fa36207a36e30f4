// What the conflict dialog shows: the business fields of both versions side by side.
import { champParCle, moduleParTable } from '../../core/catalogue';
import { champsEnveloppe, type ConflitSync, type Fiche } from '../../core/store';

export const VALEUR_ABSENTE = '—';

export interface LigneComparaison {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  /** The two texts differ: the row is highlighted. */
  differe: boolean;
}

/** A record's version as shown; a record without one counts as version 1. */
export function versionAffichee(f: Fiche | undefined): number {
  const v = Number(f?.version_enregistrement);
  return Number.isFinite(v) && v > 0 ? v : 1;
}

function texteValeur(v: unknown): string {
  if (v === undefined || v === null) return VALEUR_ABSENTE;
  return typeof v === 'object' ? JSON.stringify(v) : String(v);
}

/**
 * One row per member of either version, the local version's in their order then the other's,
 * leaving out the envelope (identifiers, versions, instants, markers).
 */
export function lignesComparaison(c: ConflitSync): LigneComparaison[] {
  const module = moduleParTable(c.table);
  const cles: string[] = [];
  for (const cle of [...Object.keys(c.local ?? {}), ...Object.keys(c.distant ?? {})]) {
    if (!champsEnveloppe.includes(cle) && !cles.includes(cle)) cles.push(cle);
  }
  return cles.map((cle) => {
    const local = texteValeur(c.local?.[cle]);
    const distant = texteValeur(c.distant?.[cle]);
    const libelle = (module && champParCle(module, cle)?.libelle) || cle;
    return { cle, libelle, local, distant, differe: local !== distant };
  });
}

export function titreConflits(restants: number): string {
  return `Conflit de synchronisation (${restants} ${restants > 1 ? 'restants' : 'restant'})`;
}

export function ligneModule(c: ConflitSync): string {
  return `Module : ${moduleParTable(c.table)?.nom ?? c.table}`;
}

export function ligneFiche(c: ConflitSync): string {
  return `Fiche ${c.id.slice(0, 12)}`;
}

export function badgeSource(c: ConflitSync): string {
  return c.source === 'wifi' ? 'Conflit Wi-Fi (HTTP 409)' : 'Conflit paquet local (.json)';
}

export function enTetesComparaison(c: ConflitSync): [string, string, string] {
  return ['Champ', `Ma version locale (v${versionAffichee(c.local)})`, `Version distante / Maître (v${versionAffichee(c.distant)})`];
}

export const TEXTE_EXPLICATION_CONFLIT =
  "Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la version à conserver : aucune donnée n'est écrasée silencieusement.";
