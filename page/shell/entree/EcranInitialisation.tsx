// First start: owner identifier, PIN and country, then the organisation; creates the owner account.
import { useEffect, useState, type FormEvent } from 'react';
import {
  effacerBrouillonInitialisation,
  enregistrerBrouillonInitialisation,
  lireBrouillonInitialisation,
  type BrouillonInitialisation,
} from '../../core/comptes/brouillonInitialisation';
import type { Compte } from '../../core/comptes/compte';
import { stockageLocal } from '../../core/stockage/stockage';
import type { Structure } from '../../core/structure/structure';
import { useServices } from '../../ui/services';
import { chiffresSeulement, erreurInitialisation } from './initialisation';

interface Props {
  nomApplication: string;
  onTermine(compte: Compte, structure: Structure): void | Promise<void>;
}

export function EcranInitialisation({ nomApplication, onTermine }: Props) {
  const services = useServices();
  const [b, setB] = useState<BrouillonInitialisation>(() => lireBrouillonInitialisation(stockageLocal()));
  const [pin, setPin] = useState('');
  const [erreur, setErreur] = useState('');
  const [enCours, setEnCours] = useState(false);

  useEffect(() => {
    enregistrerBrouillonInitialisation(stockageLocal(), b);
  }, [b]);

  const champ = <K extends keyof BrouillonInitialisation>(cle: K, valeur: BrouillonInitialisation[K]) =>
    setB((x) => ({ ...x, [cle]: valeur }));

  const soumettre = async (e: FormEvent) => {
    e.preventDefault();
    if (enCours) return;
    const refus = erreurInitialisation(b.identifiant, pin);
    if (refus) {
      setErreur(refus);
      return;
    }
    setErreur('');
    setEnCours(true);
    try {
      const r = await services.initialiser({
        identifiant: b.identifiant,
        pin,
        paysCode: b.paysCode,
        nomOrganisme: b.nomOrganisme,
        villeSignature: b.villeSignature,
        signataireNom: b.signataireNom,
        signataireFonction: b.signataireFonction,
      });
      if (!r.ok) {
        setErreur(r.message);
        setEnCours(false);
        return;
      }
      effacerBrouillonInitialisation(stockageLocal());
      await onTermine(r.compte, r.structure);
    } catch (err) {
      setErreur(err instanceof Error ? err.message : "Création du compte impossible. Réessayez.");
      setEnCours(false);
    }
  };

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

        {b.etape === 1 ? (
          <div className="talvor-grille-form">
            <label className="talvor-champ talvor-l100">
              <span>Identifiant du Propriétaire *</span>
              <input
                data-testid="init-identifiant"
                value={b.identifiant}
                autoComplete="username"
                onChange={(e) => champ('identifiant', e.target.value)}
              />
            </label>
            <label className="talvor-champ talvor-l100">
              <span>Code PIN personnel (6 chiffres) *</span>
              <input
                data-testid="init-pin"
                type="password"
                inputMode="numeric"
                autoComplete="new-password"
                maxLength={6}
                value={pin}
                onChange={(e) => setPin(chiffresSeulement(e.target.value))}
              />
            </label>
            <label className="talvor-champ talvor-l100">
              <span>Pays et devise (CFA / RDC hors ligne) *</span>
              <select data-testid="init-pays" value={b.paysCode} onChange={(e) => champ('paysCode', e.target.value)}>
                {services.paysZone().map((p) => (
                  <option key={p.code} value={p.code}>
                    {`${p.nom} (${p.indicatif} — ${p.deviseAffichee})`}
                  </option>
                ))}
              </select>
            </label>
            <div className="talvor-actions talvor-l100">
              <button type="button" className="talvor-btn" onClick={() => champ('etape', 2)} data-testid="init-etape-2">
                Configurer ma structure
              </button>
            </div>
          </div>
        ) : (
          <div className="talvor-grille-form">
            <label className="talvor-champ talvor-l65">
              <span>Nom de votre structure</span>
              <input data-testid="init-structure" value={b.nomOrganisme} onChange={(e) => champ('nomOrganisme', e.target.value)} />
            </label>
            <label className="talvor-champ talvor-l35">
              <span>Ville de signature</span>
              <input value={b.villeSignature} onChange={(e) => champ('villeSignature', e.target.value)} />
            </label>
            <label className="talvor-champ talvor-l60">
              <span>Nom complet du signataire</span>
              <input value={b.signataireNom} onChange={(e) => champ('signataireNom', e.target.value)} />
            </label>
            <label className="talvor-champ talvor-l40">
              <span>Fonction du signataire</span>
              <input value={b.signataireFonction} onChange={(e) => champ('signataireFonction', e.target.value)} />
            </label>
            <div className="talvor-actions talvor-l100">
              <button type="button" className="talvor-btn" onClick={() => champ('etape', 1)}>
                Précédent
              </button>
            </div>
          </div>
        )}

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
