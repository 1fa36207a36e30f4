// First start: owner identifier, PIN and country, then the organisation; creates the owner account.
import type { Compte } from '../../core/comptes/compte';
import type { Structure } from '../../core/structure/structure';
import { EtapeCompte, EtapeStructure } from './EtapesInitialisation';
import { useInitialisation } from './useInitialisation';

interface Props {
  nomApplication: string;
  onTermine(compte: Compte, structure: Structure): void | Promise<void>;
}

export function EcranInitialisation({ nomApplication, onTermine }: Props) {
  const { b, champ, pin, setPin, erreur, enCours, soumettre } = useInitialisation(onTermine);

  return (
    <main className="talvor-entree-corps">
      <form className="talvor-carte talvor-carte-entree" onSubmit={soumettre} noValidate data-testid="ecran-initialisation">
        <div className="talvor-entree-entete">
          <img src="./favicon.svg" alt="" width={48} height={48} />
          <div>
            <h1 className="talvor-entree-titre">{nomApplication}</h1>
            <p className="talvor-muet">Première mise en service de cet appareil</p>
          </div>
        </div>
        <ol className="talvor-etapes" aria-label="Étapes">
          <li aria-current={b.etape === 1 ? 'step' : undefined} className={b.etape === 1 ? 'actif' : ''}>
            1. Compte Propriétaire
          </li>
          <li aria-current={b.etape === 2 ? 'step' : undefined} className={b.etape === 2 ? 'actif' : ''}>
            2. Votre structure
          </li>
        </ol>

        {b.etape === 1 ? <EtapeCompte b={b} champ={champ} pin={pin} setPin={setPin} /> : <EtapeStructure b={b} champ={champ} />}

        {erreur && (
          <p className="talvor-erreur" role="alert">
            {erreur}
          </p>
        )}
        <button type="submit" className="talvor-btn talvor-btn-principal talvor-btn-large" disabled={enCours} data-testid="init-creer">
          {enCours ? 'Création sécurisée…' : 'Créer le compte et démarrer'}
        </button>
      </form>
    </main>
  );
}
