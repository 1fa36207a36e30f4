// The first-start form's state: the draft kept across a closed window, the PIN (never kept), and the
// account creation.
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
import { erreurInitialisation } from './initialisation';

export type ChangerChamp = <K extends keyof BrouillonInitialisation>(cle: K, valeur: BrouillonInitialisation[K]) => void;

export function useInitialisation(onTermine: (compte: Compte, structure: Structure) => void | Promise<void>) {
  const services = useServices();
  const [b, setB] = useState<BrouillonInitialisation>(() => lireBrouillonInitialisation(stockageLocal()));
  const [pin, setPin] = useState('');
  const [erreur, setErreur] = useState('');
  const [enCours, setEnCours] = useState(false);

  useEffect(() => {
    enregistrerBrouillonInitialisation(stockageLocal(), b);
  }, [b]);

  const champ: ChangerChamp = (cle, valeur) => setB((x) => ({ ...x, [cle]: valeur }));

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

  return { b, champ, pin, setPin, erreur, enCours, soumettre };
}
