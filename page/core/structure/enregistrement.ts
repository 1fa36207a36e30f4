// Reading and saving the organisation settings (parametres "structure").
import { db } from '../db';
import { ajouterEntreeJournal } from '../journal/ajout';
import { definirStructureCourante } from './courante';
import { republierStructure } from './republication';
import { normaliserStructure, type Structure } from './structure';

export const CLE_STRUCTURE = 'structure';
export const MESSAGE_STRUCTURE_ENREGISTREE = 'Identité et préférences documentaires enregistrées.';

/** The stored settings merged over the defaults (the defaults alone when nothing is stored). */
export async function lireStructure(): Promise<Structure> {
  const ligne = await db.parametres.get(CLE_STRUCTURE);
  return normaliserStructure(ligne?.valeur);
}

export interface ResultatStructure {
  ok: boolean;
  message: string;
}

function texteErreur(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

/**
 * Makes the settings current at once, stores them whole with their "MAJ_PARAMETRES" journal entry
 * (together), then republishes them to collaborators. Never throws: the outcome is one sentence.
 */
export async function enregistrerStructure(
  structure: Structure,
  message = MESSAGE_STRUCTURE_ENREGISTREE,
  utilisateur = 'proprietaire',
): Promise<ResultatStructure> {
  definirStructureCourante(structure);
  try {
    await db.transaction('rw', db.parametres, db.journal, async () => {
      await db.parametres.put({ cle: CLE_STRUCTURE, valeur: structure });
      await ajouterEntreeJournal(db, utilisateur, 'MAJ_PARAMETRES', 'structure', structure.nomOrganisme);
    });
  } catch (e) {
    return { ok: false, message: `Enregistrement des paramètres impossible : ${texteErreur(e)}` };
  }
  const erreurs = await republierStructure(structure);
  if (erreurs.length > 0) {
    return { ok: true, message: `${message} Diffusion aux collaborateurs impossible : ${texteErreur(erreurs[0])}` };
  }
  return { ok: true, message };
}
