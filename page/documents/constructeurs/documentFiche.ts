// The sheet of one record: a label/value box per field, the amount in words on money documents.
import { montantEnLettres, estDocumentMonetaire } from '../../core/argent';
import { estChampMonetaire, lireNombreChamp, type DefinitionModule } from '../../core/catalogue';
import { dateDuJour } from '../../core/dates';
import type { Fiche } from '../../core/store/fiche';
import type { Structure } from '../../core/structure';
import { libelleOrientation } from '../preferences/orientation';
import type { OptionsDocument, Orientation, PaireFiche } from '../types';
import { libelleCourt, referenceFiche, valeurAffichee } from './commun';

/** Longest value that still fits in a grid box. */
export const LONGUEUR_MAX_BOITE = 48;

const CHAMPS_SOMME_PRIORITAIRES = [
  'montant_total', 'montant_verse', 'montant_mvt', 'cout_total', 'net_a_payer', 'montant_attendu', 'montant',
];

function montantPositif(fiche: Fiche, cle: string): number | undefined {
  const n = lireNombreChamp(fiche[cle]);
  return Number.isFinite(n) && n > 0 ? n : undefined;
}

/** The amount written in words on the sheet, when the document is about money and has one. */
export function montantDuDocument(module: DefinitionModule, fiche: Fiche, titre: string): number | undefined {
  if (!estDocumentMonetaire(`${module.objetCentral} ${titre}`, module.table.toLowerCase())) return undefined;
  const monetaires = module.champs.filter((c) => estChampMonetaire(c.cle, c.type));
  for (const cle of CHAMPS_SOMME_PRIORITAIRES) {
    if (!monetaires.some((c) => c.cle === cle)) continue;
    const n = montantPositif(fiche, cle);
    if (n !== undefined) return n;
  }
  for (const champ of monetaires) {
    const n = montantPositif(fiche, champ.cle);
    if (n !== undefined) return n;
  }
  return undefined;
}

export interface ParametresFiche {
  module: DefinitionModule;
  fiche: Fiche;
  titre: string;
  orientation: Orientation;
  structure: Structure;
  signable?: boolean;
  maintenant?: Date;
}

export function documentFiche(p: ParametresFiche): OptionsDocument {
  const devise = p.structure.devise || 'FCFA';
  const paires: PaireFiche[] = p.module.champs.map((champ) => {
    const valeur = valeurAffichee(champ, p.fiche, champ.cle, devise);
    return {
      libelle: libelleCourt(p.module, champ.cle, devise),
      valeur,
      estMontant: estChampMonetaire(champ.cle, champ.type),
      pleineLargeur: champ.type === 'textarea' || [...valeur].length > LONGUEUR_MAX_BOITE,
    };
  });
  const montant = montantDuDocument(p.module, p.fiche, p.titre);
  const document: OptionsDocument = {
    titre: p.titre,
    sousTitre: `${p.module.nom} — Document officiel ${libelleOrientation(p.orientation)}`,
    reference: referenceFiche(p.module, p.fiche),
    dateDocument: dateDuJour(p.maintenant),
    structure: p.structure,
    orientation: p.orientation,
    pairesFiche: paires,
    entetes: [],
    lignes: [],
    signable: p.signable ?? true,
  };
  if (montant !== undefined) document.mentionSommeEnLettres = montantEnLettres(montant, devise);
  return document;
}
