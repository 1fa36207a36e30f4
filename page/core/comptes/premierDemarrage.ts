// First start: the organisation settings and the owner account, created together.
import { maintenantIso, nouvelUuid } from '../aleatoire';
import { db } from '../db';
import { ajouterEntreeJournal } from '../journal/ajout';
import { definirStructureCourante } from '../structure/courante';
import { CLE_STRUCTURE } from '../structure/enregistrement';
import { mentionsPays, paysParCode } from '../structure/pays';
import { STRUCTURE_DEFAUT, type Structure } from '../structure/structure';
import type { Compte } from './compte';
import { hacherSecret, selAleatoireHex } from './hachage';
import { MESSAGES_INITIALISATION } from './messages';
import { stockageLocal } from '../stockage/stockage';
import { effacerBrouillonInitialisation } from './brouillonInitialisation';
import { ecrireSessionUid } from './session';

export interface SaisieInitialisation {
  identifiant: string;
  pin: string;
  paysCode: string;
  nomOrganisme?: string;
  villeSignature?: string;
  signataireNom?: string;
  signataireFonction?: string;
}

export type ResultatInitialisation =
  | { ok: true; compte: Compte; structure: Structure }
  | { ok: false; message: string };

export const MESSAGE_PROPRIETAIRE_EXISTANT = 'Un compte Propriétaire existe déjà sur cet appareil.';

const texte = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

/** Settings built from the first-start form. */
export function structureInitiale(s: SaisieInitialisation): Structure {
  const pays = paysParCode(s.paysCode);
  return {
    ...STRUCTURE_DEFAUT,
    nomOrganisme: texte(s.nomOrganisme) || 'Mon Entreprise',
    niveaux: [],
    paysCode: pays.code,
    devise: pays.deviseAffichee,
    mentionsDroite: mentionsPays(pays),
    villeSignature: texte(s.villeSignature) || 'Brazzaville',
    signataireTitre: '',
    signataireNom: texte(s.signataireNom),
    signataireFonction: texte(s.signataireFonction) || 'Le Responsable',
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}

/**
 * Checks the form, then stores the owner account, the settings and the "INITIALISATION" entry in one
 * transaction, signs the owner in and forgets the saved form. Refused when an account already
 * exists (there is one owner per device). Never throws.
 */
export async function premierDemarrage(s: SaisieInitialisation): Promise<ResultatInitialisation> {
  const identifiant = texte(s.identifiant);
  if (!identifiant) return { ok: false, message: MESSAGES_INITIALISATION.identifiantManquant };
  if (typeof s.pin !== 'string' || !/^\d{6}$/.test(s.pin)) return { ok: false, message: MESSAGES_INITIALISATION.pinInvalide };

  const structure = structureInitiale(s);
  try {
    const sel = selAleatoireHex();
    const compte: Compte = {
      id: nouvelUuid(),
      identifiant,
      nom_affiche: identifiant,
      nom_complet: structure.signataireNom || identifiant,
      role: 'proprietaire',
      sel_hex: sel,
      pin_hash_hex: await hacherSecret(s.pin, sel),
      actif: true,
      cree_le: maintenantIso(),
    };
    const cree = await db.transaction('rw', db.comptes, db.parametres, db.journal, async () => {
      if ((await db.comptes.count()) > 0) return false;
      await db.comptes.add(compte);
      await db.parametres.put({ cle: CLE_STRUCTURE, valeur: structure });
      await ajouterEntreeJournal(db, identifiant, 'INITIALISATION', 'appareil_maitre', structure.nomOrganisme);
      return true;
    });
    if (!cree) return { ok: false, message: MESSAGE_PROPRIETAIRE_EXISTANT };
    ecrireSessionUid(compte.id);
    effacerBrouillonInitialisation(stockageLocal());
    definirStructureCourante(structure);
    return { ok: true, compte, structure };
  } catch (e) {
    return { ok: false, message: `Création du compte impossible : ${e instanceof Error ? e.message : String(e)}` };
  }
}
