// The collaborator's entry screen: join with an invitation code, or sign in directly.
import { useState } from 'react';
import './collaborateur.css';
import type { CompteConnu, IssueConnexion, Outils } from '../connexion';
import { FormulaireInvitation } from './FormulaireInvitation';
import { FormulaireConnexion } from './FormulaireConnexion';

interface Props {
  nomApplication: string;
  structureNom?: string;
  codeInvitation: string;
  messageInitial: string;
  outils: Outils;
  onConnecte(issue: Extract<IssueConnexion, { ok: true }>): void | Promise<void>;
}

type Onglet = 'invite' | 'direct';

const INCONNU: CompteConnu = { identifiant: '', nom: '', sel: '', aMotDePasse: true, premierAcces: false, code: '' };

export function EcranConnexionCollaborateur({ nomApplication, structureNom, codeInvitation, messageInitial, outils, onConnecte }: Props) {
  const [onglet, setOnglet] = useState<Onglet>('invite');
  const [compte, setCompte] = useState<CompteConnu>(INCONNU);
  const [erreur, setErreur] = useState(messageInitial);
  const [info, setInfo] = useState('');
  // A new key after an accepted invitation: the sign-in form starts again with that identifier.
  const [version, setVersion] = useState(0);

  const versDirect = () => {
    setOnglet('direct');
    setCompte(INCONNU);
    setErreur('');
    setInfo('');
    setVersion((v) => v + 1);
  };

  return (
    <main className="talvor-entree-corps">
      <section className="talvor-carte talvor-carte-entree talvor-colonne" data-testid="ecran-rejoindre-equipe">
        <div className="talvor-entree-entete">
          <img className="talvor-logo-entree" src="./favicon.svg" alt="" width={44} height={44} />
          <div className="talvor-entree-texte">
            <h1 className="talvor-entree-titre">{onglet === 'invite' ? "Rejoindre l'équipe" : 'Connexion collaborateur'}</h1>
            <p className="talvor-muet">
              {nomApplication} · {structureNom || "Réseau Wi-Fi local de l'équipe"}
            </p>
          </div>
        </div>
        <div className="talvor-onglets talvor-onglets-collaborateur" role="tablist">
          <button type="button" role="tab" aria-selected={onglet === 'invite'} className={`talvor-onglet${onglet === 'invite' ? ' actif' : ''}`} data-testid="onglet-rejoindre-invite" onClick={() => setOnglet('invite')}>
            Code d'invitation (15 min)
          </button>
          <button type="button" role="tab" aria-selected={onglet === 'direct'} className={`talvor-onglet${onglet === 'direct' ? ' actif' : ''}`} data-testid="onglet-connexion-directe" onClick={versDirect}>
            Connexion directe
          </button>
        </div>
        {info && (
          <p className="talvor-message" role="status" data-testid="info-rejoindre">
            {info}
          </p>
        )}
        {erreur && (
          <p className="talvor-message talvor-message-erreur" role="alert" data-testid="erreur-rejoindre">
            {erreur}
          </p>
        )}
        {onglet === 'invite' ? (
          <FormulaireInvitation
            outils={outils}
            codeInitial={codeInvitation}
            onErreur={setErreur}
            onValidee={(c, message) => {
              setCompte(c);
              setInfo(message);
              setErreur('');
              setVersion((v) => v + 1);
              setOnglet('direct');
            }}
          />
        ) : (
          <FormulaireConnexion key={version} outils={outils} compte={compte} onCompte={setCompte} onErreur={setErreur} onConnecte={onConnecte} />
        )}
      </section>
    </main>
  );
}
