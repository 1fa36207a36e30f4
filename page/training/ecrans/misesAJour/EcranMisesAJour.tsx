// "Mises à jour & Nouveautés": the user's own check for a new version, its installation, and the
// change journal of each version, readable without any network.
import { useCallback, useState } from 'react';
import { AppDescriptor } from '../../../core/application';
import { stockageLocal } from '../../../core/stockage/stockage';
import { Icone } from '../../../ui/Icone';
import { JOURNAL_NOUVEAUTES } from '../../nouveautes/journal';
import { NOTE_SANS_CONNEXION_AUTOMATIQUE } from '../../nouveautes/progression';
import { dateDerniereVerification } from '../../miseAJour/rappel';
import { CarteMajDisponible } from './CarteMajDisponible';
import { JournalNouveautes } from './JournalNouveautes';
import { MOTEUR_APPLICATION, type MoteurMaj } from './moteurMaj';
import { useMisesAJour } from './useMisesAJour';
import '../commun.css';
import './misesAJour.css';

export interface ProprietesMisesAJour {
  /** The signed-in account's identifier, which signs the journal entries. */
  utilisateur: string;
  /** Clears the shell's reminder dot. */
  effacerRappel(): void;
  moteur?: MoteurMaj;
}

export function EcranMisesAJour({ utilisateur, effacerRappel, moteur = MOTEUR_APPLICATION }: ProprietesMisesAJour) {
  const [derniere, setDerniere] = useState(() => dateDerniereVerification(stockageLocal()));
  const apresVerification = useCallback(() => {
    effacerRappel();
    setDerniere(dateDerniereVerification(stockageLocal()));
  }, [effacerRappel]);
  const m = useMisesAJour(moteur, utilisateur, apresVerification);
  const occupe = m.verification || m.installation;

  return (
    <section className="talvor-ecran talvor-mises-a-jour" data-testid="ecran-mises-a-jour">
      <div className="talvor-carte">
        <h1>Mises à jour & Nouveautés</h1>
        <p className="talvor-muet">
          Version installée : <strong data-testid="maj-version-actuelle">{AppDescriptor.version}</strong>
          {derniere ? ` · Dernière vérification : ${derniere}` : ''} · 100 % hors ligne par défaut
        </p>
        <button type="button" className="talvor-btn talvor-btn-principal" data-testid="btn-verifier-mises-a-jour" disabled={occupe} onClick={() => void m.verifier()}>
          <Icone nom="rafraichir" taille={18} className="talvor-icone-inverse" />
          {m.verification ? 'Vérification…' : 'Vérifier les mises à jour'}
        </button>
      </div>
      <p className="talvor-note-verte" data-testid="garantie-maj-sans-perte">
        {JOURNAL_NOUVEAUTES.garantie}
        {NOTE_SANS_CONNEXION_AUTOMATIQUE}
      </p>
      {m.statut && (
        <p className="talvor-carte talvor-statut-maj" role="status" data-testid="statut-verification-maj">
          {m.statut}
        </p>
      )}
      {m.erreur && (
        <div className="talvor-carte talvor-message talvor-message-erreur" role="alert" data-testid="erreur-maj">
          <span>{m.erreur}</span>
          <button type="button" className="talvor-btn talvor-btn-petit" data-testid="btn-reessayer-maj" disabled={occupe} onClick={() => void m.verifier()}>
            Réessayer
          </button>
        </div>
      )}
      {m.manifeste && (
        <CarteMajDisponible manifeste={m.manifeste} installation={m.installation} occupe={occupe} progression={m.progression} onInstaller={() => void m.installer()} />
      )}
      <JournalNouveautes />
    </section>
  );
}
