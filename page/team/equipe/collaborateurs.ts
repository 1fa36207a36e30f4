// Collaborator accounts made on the team screen, and the credentials a collaborator sets at first access.
import { maintenantIso, nouvelUuid } from '../../core/aleatoire';
import type { Compte } from '../../core/comptes/compte';
import { hacherSecret, selAleatoireHex } from '../../core/comptes/hachage';
import { compteDeIdentifiant, normaliserIdentifiant } from '../../core/comptes/identifiant';
import { ROLES_COLLABORATEUR, type RoleCollaborateur } from '../../core/comptes/roles';
import { MESSAGES_EQUIPE } from './messages';

const LIBELLES_CHOIX: Readonly<Record<RoleCollaborateur, string>> = {
  gestionnaire: 'Gestionnaire (écriture + suppression + audit)',
  operateur: 'Opérateur (saisie, sans suppression)',
  lecteur: 'Lecteur (consultation seule)',
};

/** The creation form's role options, in the roles' order. */
export const CHOIX_ROLE_COLLABORATEUR: ReadonlyArray<{ role: RoleCollaborateur; libelle: string }> = ROLES_COLLABORATEUR.map((role) => ({
  role,
  libelle: LIBELLES_CHOIX[role],
}));

/** The role the creation form offers first. */
export const ROLE_COLLABORATEUR_PRESELECTIONNE: RoleCollaborateur = 'operateur';

export interface SaisieCollaborateur {
  nomComplet: string;
  identifiant: string;
  pin: string;
  motDePasse: string;
  telephone: string;
  role: RoleCollaborateur;
}

/** Why the form cannot make an account, or null. `comptes` are the accounts of this device. */
export function defautSaisie(s: SaisieCollaborateur, comptes: readonly Compte[]): string | null {
  if (!s.nomComplet.trim() || !s.identifiant.trim() || s.motDePasse.length < 6 || !/^\d{6}$/.test(s.pin)) {
    return MESSAGES_EQUIPE.saisieIncomplete;
  }
  const identifiant = normaliserIdentifiant(s.identifiant);
  if (comptes.some((c) => compteDeIdentifiant(c, identifiant))) return MESSAGES_EQUIPE.identifiantExistant;
  return null;
}

/** The account to store: PIN and password hashed with one new salt, first access still to come. */
export async function construireCompte(s: SaisieCollaborateur): Promise<Compte> {
  const identifiant = normaliserIdentifiant(s.identifiant);
  const sel = selAleatoireHex();
  const [pin, motDePasse] = await Promise.all([hacherSecret(s.pin, sel), hacherSecret(s.motDePasse, sel)]);
  return {
    id: nouvelUuid(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: s.nomComplet.trim(),
    role: s.role,
    sel_hex: sel,
    pin_hash_hex: pin,
    mot_de_passe_hash_hex: motDePasse,
    actif: true,
    premier_acces: true,
    telephone_whatsapp: s.telephone.trim(),
    cree_le: maintenantIso(),
  };
}

const texteNonVide = (v: unknown): v is string => typeof v === 'string' && v !== '';

/**
 * The accounts of this device that take the server's first-access credentials: those still
 * waiting for their first access here that the server says were personalised. Only the salt, the
 * two hashes and the flag are taken; everything else (role, `actif`, names) stays as the owner
 * has it, so that a revocation made meanwhile holds. An account the server has and this device
 * has not is never added.
 */
export function comptesPersonnalises(locaux: readonly Compte[], serveur: readonly unknown[]): Compte[] {
  const parId = new Map<string, Record<string, unknown>>();
  for (const s of serveur) {
    if (s && typeof s === 'object' && texteNonVide((s as Record<string, unknown>).id)) parId.set((s as { id: string }).id, s as Record<string, unknown>);
  }
  const modifies: Compte[] = [];
  for (const local of locaux) {
    const s = parId.get(local.id);
    if (!s || local.premier_acces !== true || s.premier_acces !== false) continue;
    if (!texteNonVide(s.sel_hex) || !texteNonVide(s.pin_hash_hex)) continue;
    modifies.push({
      ...local,
      sel_hex: s.sel_hex,
      pin_hash_hex: s.pin_hash_hex,
      mot_de_passe_hash_hex: typeof s.mot_de_passe_hash_hex === 'string' ? s.mot_de_passe_hash_hex : local.mot_de_passe_hash_hex,
      premier_acces: false,
    });
  }
  return modifies;
}
