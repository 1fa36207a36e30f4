// The signed-in collaborator as the shell's account: the server never sends secrets, and only an
// active account is ever signed in.
import type { Compte } from '../../core/comptes/compte';
import type { CompteDistant } from './protocole';

export function compteCollaborateur(c: CompteDistant): Compte {
  const texte = (v: unknown) => (typeof v === 'string' ? v : '');
  return {
    id: texte(c.id),
    identifiant: texte(c.identifiant),
    nom_affiche: texte(c.nom_affiche) || texte(c.identifiant),
    nom_complet: texte(c.nom_complet) || texte(c.identifiant),
    role: texte(c.role),
    sel_hex: '',
    pin_hash_hex: '',
    actif: true,
    premier_acces: c.premier_acces === true,
    cree_le: texte(c.cree_le),
  };
}
