// Creating a collaborator account and its first invitation.
import { useState } from 'react';
import type { RoleCollaborateur } from '../../core/comptes/roles';
import { CHOIX_ROLE_COLLABORATEUR, ROLE_COLLABORATEUR_PRESELECTIONNE, type SaisieCollaborateur } from '../equipe/collaborateurs';

interface Props {
  prefixeTelephone: string;
  nomWifi: string;
  modifierNomWifi(nom: string): void;
  occupe: boolean;
  /** True once the account exists: the name, identifier, password and PIN are emptied. */
  creer(saisie: SaisieCollaborateur): Promise<boolean>;
}

const chiffres = (v: string) => v.replace(/\D/g, '').slice(0, 6);

export function FormulaireCollaborateur({ prefixeTelephone, nomWifi, modifierNomWifi, occupe, creer }: Props) {
  const [nomComplet, setNomComplet] = useState('');
  const [identifiant, setIdentifiant] = useState('');
  const [pin, setPin] = useState('');
  const [motDePasse, setMotDePasse] = useState('');
  const [telephone, setTelephone] = useState(prefixeTelephone);
  const [role, setRole] = useState<RoleCollaborateur>(ROLE_COLLABORATEUR_PRESELECTIONNE);

  const soumettre = async () => {
    if (await creer({ nomComplet, identifiant, pin, motDePasse, telephone, role })) {
      setNomComplet('');
      setIdentifiant('');
      setPin('');
      setMotDePasse('');
    }
  };

  return (
    <form
      className="talvor-carte talvor-equipe-formulaire"
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        void soumettre();
      }}
    >
      <h2>Créer un collaborateur &amp; générer son invitation (15 min)</h2>
      <div className="talvor-equipe-grille">
        <label>
          Nom complet *
          <input data-testid="collab-nom" value={nomComplet} onChange={(e) => setNomComplet(e.target.value)} autoComplete="off" />
        </label>
        <label>
          Identifiant *
          <input data-testid="collab-id" value={identifiant} onChange={(e) => setIdentifiant(e.target.value)} autoComplete="off" />
        </label>
        <label>
          PIN (6 chiffres) *
          <input data-testid="collab-pin" inputMode="numeric" maxLength={6} value={pin} onChange={(e) => setPin(chiffres(e.target.value))} autoComplete="off" />
        </label>
        <label>
          Mot de passe *
          <input
            data-testid="collab-mdp"
            type="password"
            placeholder="6 caractères min."
            value={motDePasse}
            onChange={(e) => setMotDePasse(e.target.value)}
            autoComplete="new-password"
          />
        </label>
        <label>
          N° WhatsApp
          <input data-testid="collab-whatsapp" inputMode="tel" value={telephone} onChange={(e) => setTelephone(e.target.value)} />
        </label>
        <label className="talvor-equipe-role">
          Rôle
          <select data-testid="collab-role" value={role} onChange={(e) => setRole(e.target.value as RoleCollaborateur)}>
            {CHOIX_ROLE_COLLABORATEUR.map((r) => (
              <option key={r.role} value={r.role}>
                {r.libelle}
              </option>
            ))}
          </select>
        </label>
        <label>
          Nom Wi-Fi
          <input data-testid="collab-wifi" value={nomWifi} onChange={(e) => modifierNomWifi(e.target.value)} />
        </label>
      </div>
      <button type="submit" className="talvor-btn talvor-btn-principal" data-testid="btn-creer-collab" disabled={occupe}>
        Créer collaborateur &amp; invitation 15 min
      </button>
    </form>
  );
}
