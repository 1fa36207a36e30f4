import { texteValeur } from './types';

const CLES_TITRE = [
  'numero_evenement', 'numero_contrat', 'reference_versement', 'reference_dossier', 'immatriculation', 'nom_complet',
  'designation', 'libelle', 'numero_dossier', 'code_client', 'code_produit', 'reference_article', 'numero', 'id',
];

/** Title of a record in the row-actions sheet and its delete label. */
export function titreFiche(fiche: Record<string, unknown>): string {
  for (const cle of CLES_TITRE) {
    const t = texteValeur(fiche[cle]).trim();
    if (t) return t;
  }
  return '';
}
