// Sign-in tab: identifier, password when the account has one, PIN, and on first access the new
// personal password and PIN.
import { useState, type FormEvent } from 'react';
import { seConnecter, TEXTES_CONNEXION, type CompteConnu, type IssueConnexion, type Outils, type SaisieConnexion } from '../connexion';
import { Champ } from './Champ';

interface Props {
  outils: Outils;
  compte: CompteConnu;
  onCompte(compte: CompteConnu): void;
  onErreur(message: string): void;
  onConnecte(issue: Extract<IssueConnexion, { ok: true }>): void | Promise<void>;
}

const VIDE: SaisieConnexion = { identifiant: '', motDePasse: '', pin: '', nouveauMdp: '', confirmationMdp: '', nouveauPin: '', confirmationPin: '' };

export function FormulaireConnexion({ outils, compte, onCompte, onErreur, onConnecte }: Props) {
  const [s, setS] = useState<SaisieConnexion>({ ...VIDE, identifiant: compte.identifiant });
  const [occupe, setOccupe] = useState(false);
  const champ = (cle: keyof SaisieConnexion) => (v: string) => setS((x) => ({ ...x, [cle]: v }));
  const premier = compte.premierAcces;
  const invitation = compte.code !== '';

  const changerIdentifiant = (v: string) => {
    champ('identifiant')(v);
    // A salt fetched for another identifier no longer applies; one given by an invitation does.
    if (!invitation && compte.sel) onCompte({ ...compte, sel: '' });
  };

  const soumettre = async (e: FormEvent) => {
    e.preventDefault();
    if (occupe) return;
    setOccupe(true);
    onErreur('');
    const r = await seConnecter(s, compte, outils);
    setOccupe(false);
    if (r.ok) await onConnecte(r);
    else {
      onCompte(r.compte);
      onErreur(r.message);
    }
  };

  return (
    <form className="talvor-colonne" data-testid="form-connexion-collaborateur" onSubmit={(e) => void soumettre(e)} noValidate>
      {compte.nom && <p className="talvor-muet">Collaborateur : {compte.nom}</p>}
      <Champ libelle="Identifiant collaborateur *" testId="wifi-login-identifiant" valeur={s.identifiant} onValeur={changerIdentifiant} readOnly={invitation} autoComplete="username" autoCapitalize="none" />
      {compte.aMotDePasse && (
        <Champ
          libelle={premier ? 'Mot de passe initial (remis par le Propriétaire) *' : 'Mot de passe personnel *'}
          testId="wifi-login-mdp"
          type="password"
          valeur={s.motDePasse}
          onValeur={champ('motDePasse')}
          autoComplete="current-password"
        />
      )}
      <Champ libelle={premier ? 'Code PIN initial à 6 chiffres *' : 'Code PIN personnel à 6 chiffres *'} testId="wifi-login-pin" type="password" valeur={s.pin} onValeur={champ('pin')} chiffres={6} />
      {premier && (
        <fieldset className="talvor-colonne talvor-bloc-premier-acces" data-testid="bloc-personnalisation-premier-acces">
          <legend>Premier accès — Personnalisation obligatoire</legend>
          <Champ libelle="Nouveau mot de passe personnel (6+ car.) *" testId="wifi-new-mdp" type="password" valeur={s.nouveauMdp} onValeur={champ('nouveauMdp')} autoComplete="new-password" />
          <Champ libelle="Confirmer le nouveau mot de passe *" testId="wifi-new-mdp-confirm" type="password" valeur={s.confirmationMdp} onValeur={champ('confirmationMdp')} autoComplete="new-password" />
          <Champ libelle="Nouveau PIN (6 chiffres) *" testId="wifi-new-pin" type="password" valeur={s.nouveauPin} onValeur={champ('nouveauPin')} chiffres={6} />
          <Champ libelle="Confirmer le nouveau PIN *" testId="wifi-new-pin-confirm" type="password" valeur={s.confirmationPin} onValeur={champ('confirmationPin')} chiffres={6} />
        </fieldset>
      )}
      {occupe && (
        <p className="talvor-muet" role="status" data-testid="progression-connexion-wifi">
          {TEXTES_CONNEXION.verificationEnCours}
        </p>
      )}
      <button type="submit" className="talvor-btn talvor-btn-principal talvor-btn-large" data-testid="btn-connexion-collaborateur-wifi" disabled={occupe}>
        Se connecter à l'équipe
      </button>
    </form>
  );
}
