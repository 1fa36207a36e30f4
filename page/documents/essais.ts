// Test data of the document tests: an organisation, records of the catalogue's modules.
import type { Fiche } from '../core/store/fiche';
import { STRUCTURE_DEFAUT, type Structure } from '../core/structure';

export const MAINTENANT = new Date(2026, 10, 20, 10, 0, 0);

export function structureEssai(modifs: Partial<Structure> = {}): Structure {
  return {
    ...STRUCTURE_DEFAUT,
    niveaux: ['Communauté de Bacongo'],
    nomOrganisme: 'Groupe de prière Béthel',
    signataireTitre: 'Pasteur',
    signataireNom: 'Jean Mavoungou',
    ...modifs,
  };
}

export function ficheEssai(id: string, valeurs: Record<string, unknown>): Fiche {
  return {
    id,
    op_uuid: `op-${id}`,
    version_enregistrement: 1,
    cree_le: '2026-11-20T09:00:00.000Z',
    modifie_le: '2026-11-20T09:00:00.000Z',
    est_exemple: false,
    est_formation: false,
    ...valeurs,
  };
}

export function mouvementCaisse(n: number, montant: unknown): Fiche {
  return ficheEssai(`caisse-${String(n).padStart(4, '0')}-0000-0000`, {
    numero_piece: `CAI-${String(n).padStart(4, '0')}`,
    date_mouvement: '20/11/2026',
    type_mouvement: 'Entrée (Offrande / Don)',
    categorie_caisse: 'Offrande réunion',
    beneficiaire_donateur: `Donateur ${n}`,
    montant_mvt: montant,
    mode_paiement: 'Espèces',
    statut: 'Validée',
    observations: '',
  });
}
