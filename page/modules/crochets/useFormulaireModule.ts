// The record form: values, errors, unsaved-input flag, edited record and the save itself, with the
// autosaved draft of a new record.
import { useCallback, useRef, useState } from 'react';
import { appliquerChampsCalcules, validerDateFr, valeursParDefaut, type DefinitionModule } from '../../core/catalogue';
import type { DroitsRole } from '../../core/comptes/roles';
import type { Fiche } from '../../core/store/fiche';
import { appliquerEnregistrement } from '../actions/enregistrement';
import { effacerBrouillon, ecrireBrouillon, lireBrouillon, valeursNouveauFormulaire } from '../logique/brouillon';
import { validerValeurs } from '../logique/validation';
import type { ChangementExterne, ResultatMutationExterne } from '../types';
import type { OperationUnique } from './useOperationUnique';

export interface Edition {
  id: string;
  baseVersion: number;
  origine: Fiche;
}

export interface OptionsFormulaire {
  config: DefinitionModule;
  utilisateur: string;
  modeFormation: boolean;
  collaborateur: boolean;
  droits: DroitsRole;
  operation: OperationUnique;
  onMutationExterne?: (c: ChangementExterne) => Promise<ResultatMutationExterne>;
  afficherMessage(texte: string): void;
  /** Shows the form view (the list's scroll position is remembered). */
  montrerFormulaire(): void;
  /** Back to the list, the form emptied. */
  retourListe(): void;
  /** After an applied save: reload the list and tell the shell. */
  apresEnregistrement(): Promise<void>;
}

export function useFormulaireModule(options: OptionsFormulaire) {
  const [valeurs, setValeurs] = useState<Record<string, unknown>>({});
  const [erreurs, setErreurs] = useState<Record<string, string>>({});
  const [modifie, setModifie] = useState(false);
  const [edition, setEdition] = useState<Edition | null>(null);
  const [dialogueSaisie, setDialogueSaisie] = useState(false);
  const valeursRef = useRef(valeurs);
  valeursRef.current = valeurs;
  // Called at event time: always the latest options of the screen.
  const o = useRef(options);
  o.current = options;
  const { config, modeFormation } = options;

  const ouvrirNouveau = () => {
    const { droits, afficherMessage, montrerFormulaire } = o.current;
    if (!droits.peutEcrire) {
      afficherMessage("Rôle Lecteur : la création d'enregistrements n'est pas autorisée.");
      return;
    }
    setValeurs(valeursNouveauFormulaire(valeursParDefaut(config), lireBrouillon(config.id, modeFormation)));
    setErreurs({});
    setModifie(false);
    setEdition(null);
    montrerFormulaire();
  };

  const ouvrirEdition = (f: Fiche) => {
    const { droits, afficherMessage, montrerFormulaire } = o.current;
    if (!droits.peutEcrire) {
      afficherMessage("Rôle Lecteur : la modification n'est pas autorisée.");
      return;
    }
    const v: Record<string, unknown> = {};
    for (const c of config.champs) v[c.cle] = f[c.cle] ?? '';
    v.id = f.id;
    const version = Number(f.version_enregistrement);
    setValeurs(v);
    setErreurs({});
    setModifie(false);
    setEdition({ id: f.id, baseVersion: Number.isInteger(version) && version > 0 ? version : 1, origine: f });
    montrerFormulaire();
  };

  const changerValeur = useCallback(
    (cle: string, v: unknown) => {
      const suivantes = { ...valeursRef.current, [cle]: v };
      valeursRef.current = suivantes;
      setValeurs(suivantes);
      setModifie(true);
      setErreurs((e) => {
        if (!(cle in e)) return e;
        const reste = { ...e };
        delete reste[cle];
        return reste;
      });
      if (!edition) ecrireBrouillon(config.id, modeFormation, suivantes);
    },
    [edition, config.id, modeFormation],
  );

  const enregistrer = async () => {
    const { droits, afficherMessage, operation } = o.current;
    if (!droits.peutEcrire) {
      afficherMessage('Rôle Lecteur : enregistrement refusé (lecture seule).');
      return;
    }
    if (operation.occupee()) return;
    const calculees = appliquerChampsCalcules(config, valeursRef.current);
    const trouvees = validerValeurs(config.champs, calculees, validerDateFr);
    if (Object.keys(trouvees).length > 0) {
      setErreurs(trouvees);
      setDialogueSaisie(false);
      return;
    }
    const aStocker: Record<string, unknown> = { ...calculees, est_exemple: false };
    if (edition) aStocker.id = edition.id;
    await operation.executer(async () => {
      const issue = await appliquerEnregistrement({
        config,
        valeurs: aStocker,
        utilisateur: o.current.utilisateur,
        modeFormation,
        collaborateur: o.current.collaborateur,
        onMutationExterne: o.current.onMutationExterne,
        origine: edition?.origine,
        baseVersion: edition?.baseVersion,
      });
      o.current.afficherMessage(issue.message);
      if (!issue.ok) {
        setDialogueSaisie(false);
        if (issue.conflit) o.current.retourListe();
        return;
      }
      if (!edition) effacerBrouillon(config.id, modeFormation);
      o.current.retourListe();
      await o.current.apresEnregistrement();
    });
  };

  /** Empties the form (the draft of a new record stays for the next one). */
  const vider = useCallback(() => {
    setValeurs({});
    setErreurs({});
    setModifie(false);
    setEdition(null);
    setDialogueSaisie(false);
  }, []);

  return {
    valeurs,
    erreurs,
    modifie,
    edition,
    dialogueSaisie,
    setDialogueSaisie,
    ouvrirNouveau,
    ouvrirEdition,
    changerValeur,
    enregistrer,
    vider,
  };
}
