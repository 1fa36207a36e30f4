import { describe, expect, it } from 'vitest';
import { db, NOM_BASE } from '../db';

describe('database schema', () => {
  it('is talvor_com_talvor_velisa, version 1, with these tables, keys and indexes', async () => {
    await db.open();
    expect(NOM_BASE).toBe('talvor_com_talvor_velisa');
    expect(db.verno).toBe(1);
    const tables = Object.fromEntries(
      db.tables.map((t) => [t.name, [t.schema.primKey.name, ...t.schema.indexes.map((i) => (i.unique ? `&${i.name}` : i.name))]]),
    );
    expect(tables).toEqual({
      comptes: ['id', 'identifiant', 'role', 'actif'],
      parametres: ['cle'],
      journal: ['id', 'horodatage', 'action', 'cible', '&sequence'],
      meta: ['cle'],
      formation: ['id', 'apprenant_id', 'module_id', 'etat'],
      reunions_priere: ['id', 'cree_le', 'est_exemple', 'est_formation', 'code_reunion', 'date_reunion', 'conducteur_louange', 'theme_rencontre'],
      sujets_intercession: ['id', 'cree_le', 'est_exemple', 'est_formation', 'code_sujet', 'date_depot', 'demandeur_nom', 'categorie_priere'],
      membres_groupe: ['id', 'cree_le', 'est_exemple', 'est_formation', 'code_membre', 'nom_complet', 'commission_service', 'telephone'],
      enseignements_bibliques: ['id', 'cree_le', 'est_exemple', 'est_formation', 'code_enseignement', 'date_enseignement', 'orateur_biblique', 'intitule_theme'],
      caisse_velisa: ['id', 'cree_le', 'est_exemple', 'est_formation', 'numero_piece', 'date_mouvement', 'type_mouvement', 'categorie_caisse'],
    });
  });
});

describe('module table indexes', () => {
  it('keep the first occurrence of a repeated key and only four list columns', async () => {
    const { indexModule } = await import('./schema');
    expect(indexModule({ table: 't', colonnes: ['code', 'cree_le', 'code', 'nom', 'date', 'statut'] })).toBe(
      'id, cree_le, est_exemple, est_formation, code, nom',
    );
  });
});
