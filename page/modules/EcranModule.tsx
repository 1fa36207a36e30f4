// The module screen: list, record form and record sheet of one catalogue module.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { appliquerChampsCalcules, estChampMonetaire, formaterValeurChamp, validerDateFr, valeursParDefaut } from '../core/catalogue';
import { droitsRole } from '../core/comptes/roles';
import { ouvrirLienWeb } from '../hote/sorties';
import { appliquerEnregistrement } from './actions/enregistrement';
import { appliquerSuppression } from './actions/suppression';
import { BarreContextuelleModule } from './composants/communs/BarreContextuelleModule';
import { MessageInfo } from './composants/communs/MessageInfo';
import { DialogueSaisie, DialogueSuppression } from './composants/communs/Dialogues';
import { VueFiche } from './composants/fiche/VueFiche';
import { FeuilleActionsLigne } from './composants/liste/FeuilleActionsLigne';
import { VueListe } from './composants/liste/VueListe';
import { VueFormulaire } from './composants/formulaire/VueFormulaire';
import { lirePositionDefilement, restaurerPositionDefilement } from './crochets/defilement';
import { ContexteEmplacements } from './crochets/useEmplacements';
import { useFichesModule } from './crochets/useFichesModule';
import { EMPLACEMENTS_VIDES } from '../ui/emplacements';
import { useTelephone } from './crochets/useTelephone';
import { effacerBrouillon, ecrireBrouillon, lireBrouillon, valeursNouveauFormulaire } from './logique/brouillon';
import { type ContexteListe, enregistrerContexteListe, lireContexteListe } from './logique/contexteListe';
import { FILTRE_TOUS } from './logique/recherche';
import { resumeWhatsApp } from './logique/resumeWhatsApp';
import { titreFiche } from './logique/titreFiche';
import { validerValeurs } from './logique/validation';
import type { ProprietesEcranModule, VueModule } from './types';
import './styles/module.css';
import './styles/liste.css';
import './styles/formulaire.css';
import type { Fiche } from '../core/store/fiche';

export type { ProprietesEcranModule, VueModule } from './types';

interface Edition {
  id: string;
  baseVersion: number;
  origine: Fiche;
}

interface Confirmation {
  ids: string[];
  libelle: string;
}

/** Changing the module or the training mode starts the screen afresh (list, that module's list state). */
export function EcranModule(props: ProprietesEcranModule) {
  return <EcranModuleInterne key={`${props.config.id}|${props.modeFormation ? 'formation' : 'operationnel'}`} {...props} />;
}

function EcranModuleInterne(props: ProprietesEcranModule) {
  const { config, utilisateur } = props;
  const devise = props.devise || 'FCFA';
  const modeFormation = props.modeFormation === true;
  const collaborateur = !!props.tablesExternes && !modeFormation;
  const droits = useMemo(() => droitsRole(props.role ?? 'proprietaire'), [props.role]);
  const telephone = useTelephone();
  const { fiches, chargement, erreur: erreurLecture, recharger } = useFichesModule(config.table, modeFormation, props.tablesExternes);

  const racine = useRef<HTMLElement>(null);
  const [vue, setVue] = useState<VueModule>('liste');
  const [contexte, setContexte] = useState<ContexteListe>(
    () =>
      lireContexteListe(config.id) ?? {
        recherche: '',
        filtreStatut: FILTRE_TOUS,
        triColonne: config.triDefaut.colonne,
        triSens: config.triDefaut.sens,
        scrollY: 0,
      },
  );
  const [selection, setSelection] = useState<ReadonlySet<string>>(() => new Set());
  const [message, setMessage] = useState('');
  const [valeurs, setValeurs] = useState<Record<string, unknown>>({});
  const [erreurs, setErreurs] = useState<Record<string, string>>({});
  const [modifie, setModifie] = useState(false);
  const [edition, setEdition] = useState<Edition | null>(null);
  const [enCours, setEnCours] = useState(false);
  const [ficheVue, setFicheVue] = useState<Fiche | null>(null);
  const [confirmation, setConfirmation] = useState<Confirmation | null>(null);
  const [dialogueSaisie, setDialogueSaisie] = useState(false);
  const [actionsLigne, setActionsLigne] = useState<Fiche | null>(null);
  const [tiroirOutils, setTiroirOutils] = useState(false);
  const restaurerDefilement = useRef(false);
  const valeursRef = useRef(valeurs);
  valeursRef.current = valeurs;
  const occupe = useRef(false);

  // Callbacks of the shell may change on every render of the shell: always call the latest.
  const rappels = useRef(props);
  rappels.current = props;

  useEffect(() => enregistrerContexteListe(config.id, contexte), [config.id, contexte]);

  useEffect(() => {
    if (erreurLecture) setMessage(erreurLecture);
  }, [erreurLecture]);

  // The sheet follows the record's latest version; the selection forgets records that are gone.
  useEffect(() => {
    setFicheVue((f) => (f ? fiches.find((x) => x.id === f.id) ?? f : f));
    setSelection((s) => {
      if (s.size === 0) return s;
      const presents = new Set(fiches.map((f) => f.id));
      const reste = new Set([...s].filter((id) => presents.has(id)));
      return reste.size === s.size ? s : reste;
    });
  }, [fiches]);

  useEffect(() => {
    const titre =
      vue === 'liste' ? config.nom : vue === 'formulaire' ? `${edition ? 'Modifier' : 'Nouveau'} — ${config.objetCentral}` : `Fiche — ${config.objetCentral}`;
    rappels.current.onVueChange?.(vue, titre);
  }, [vue, edition, config]);

  const sale = vue === 'formulaire' && modifie;
  useEffect(() => {
    rappels.current.onDirtyChange?.(sale);
  }, [sale]);
  useEffect(() => () => rappels.current.onDirtyChange?.(false), []);

  useLayoutEffect(() => {
    if (vue === 'liste' && restaurerDefilement.current) {
      restaurerDefilement.current = false;
      restaurerPositionDefilement(racine.current, contexte.scrollY);
    } else if (vue !== 'liste') {
      restaurerPositionDefilement(racine.current, 0);
    }
    // Only a change of view moves the page.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [vue]);

  const modifierContexte = useCallback((c: Partial<ContexteListe>) => setContexte((x) => ({ ...x, ...c })), []);

  const memoriserDefilement = () => {
    if (vue === 'liste') modifierContexte({ scrollY: lirePositionDefilement(racine.current) });
  };

  const retourListe = useCallback(() => {
    setVue('liste');
    setValeurs({});
    setErreurs({});
    setModifie(false);
    setEdition(null);
    setFicheVue(null);
    setDialogueSaisie(false);
    restaurerDefilement.current = true;
  }, []);

  const ouvrirNouveau = () => {
    if (!droits.peutEcrire) {
      setMessage("Rôle Lecteur : la création d'enregistrements n'est pas autorisée.");
      return;
    }
    memoriserDefilement();
    setValeurs(valeursNouveauFormulaire(valeursParDefaut(config), lireBrouillon(config.id, modeFormation)));
    setErreurs({});
    setModifie(false);
    setEdition(null);
    setActionsLigne(null);
    setVue('formulaire');
  };

  const ouvrirEdition = (f: Fiche) => {
    if (!droits.peutEcrire) {
      setMessage("Rôle Lecteur : la modification n'est pas autorisée.");
      return;
    }
    memoriserDefilement();
    const v: Record<string, unknown> = {};
    for (const c of config.champs) v[c.cle] = f[c.cle] ?? '';
    v.id = f.id;
    const version = Number(f.version_enregistrement);
    setValeurs(v);
    setErreurs({});
    setModifie(false);
    setEdition({ id: f.id, baseVersion: Number.isInteger(version) && version > 0 ? version : 1, origine: f });
    setActionsLigne(null);
    setVue('formulaire');
  };

  const ouvrirFiche = (f: Fiche) => {
    memoriserDefilement();
    setFicheVue(f);
    setActionsLigne(null);
    setVue('fiche');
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
    if (!droits.peutEcrire) {
      setMessage('Rôle Lecteur : enregistrement refusé (lecture seule).');
      return;
    }
    if (occupe.current) return;
    const calculees = appliquerChampsCalcules(config, valeursRef.current);
    const trouvees = validerValeurs(config.champs, calculees, validerDateFr);
    if (Object.keys(trouvees).length > 0) {
      setErreurs(trouvees);
      setDialogueSaisie(false);
      return;
    }
    const aStocker: Record<string, unknown> = { ...calculees, est_exemple: false };
    if (edition) aStocker.id = edition.id;
    occupe.current = true;
    setEnCours(true);
    try {
      const issue = await appliquerEnregistrement({
        config,
        valeurs: aStocker,
        utilisateur,
        modeFormation,
        collaborateur,
        onMutationExterne: rappels.current.onMutationExterne,
        origine: edition?.origine,
        baseVersion: edition?.baseVersion,
      });
      setMessage(issue.message);
      if (!issue.ok) {
        setDialogueSaisie(false);
        if (issue.conflit) retourListe();
        return;
      }
      if (!edition) effacerBrouillon(config.id, modeFormation);
      retourListe();
      await recharger();
      rappels.current.onDonneesModifiees?.();
    } finally {
      occupe.current = false;
      setEnCours(false);
    }
  };

  const quitterVue = () => {
    if (vue === 'formulaire' && modifie) setDialogueSaisie(true);
    else retourListe();
  };

  const demanderSuppression = (ids: string[], libelle: string) => {
    setActionsLigne(null);
    if (!droits.peutSupprimer) {
      setMessage("Votre rôle ne permet pas la suppression d'enregistrements.");
      return;
    }
    if (ids.length > 0) setConfirmation({ ids, libelle });
  };

  const confirmerSuppression = async () => {
    if (!confirmation || occupe.current) return;
    if (!droits.peutSupprimer) {
      setConfirmation(null);
      setMessage("Votre rôle ne permet pas la suppression d'enregistrements.");
      return;
    }
    occupe.current = true;
    setEnCours(true);
    try {
      const issue = await appliquerSuppression({
        table: config.table,
        ids: confirmation.ids,
        utilisateur,
        collaborateur,
        onMutationExterne: rappels.current.onMutationExterne,
      });
      setConfirmation(null);
      setMessage(issue.message);
      if (issue.supprimes.length > 0) {
        const partis = new Set(issue.supprimes);
        setSelection((s) => new Set([...s].filter((id) => !partis.has(id))));
        if (ficheVue && partis.has(ficheVue.id)) retourListe();
        await recharger();
        rappels.current.onDonneesModifiees?.();
      }
    } finally {
      occupe.current = false;
      setEnCours(false);
    }
  };

  const envoyerWhatsApp = (f: Fiche) => {
    const texte = resumeWhatsApp(
      props.structure?.nomOrganisme ?? '',
      config.objetCentral,
      config.champs,
      f,
      (c, v) => formaterValeurChamp(c, v, devise),
      (c) => estChampMonetaire(c.cle, c.type),
    );
    // No recipient: WhatsApp asks whom to send it to; the group's data never goes to a preset number.
    void ouvrirLienWeb(`https://wa.me/?text=${encodeURIComponent(texte)}`);
    setMessage('WhatsApp ouvert avec le récapitulatif de la fiche.');
  };

  // The shell's back request: close the first open thing, else leave the form or the sheet.
  const retourRef = useRef<() => boolean>(() => false);
  retourRef.current = () => {
    if (actionsLigne) setActionsLigne(null);
    else if (dialogueSaisie) setDialogueSaisie(false);
    else if (tiroirOutils) setTiroirOutils(false);
    else if (confirmation) setConfirmation(null);
    else if (vue !== 'liste') quitterVue();
    else return false;
    return true;
  };
  useEffect(() => {
    const ecouter = (e: Event) => {
      if (retourRef.current()) e.preventDefault();
    };
    window.addEventListener('talvor-back-module', ecouter);
    return () => window.removeEventListener('talvor-back-module', ecouter);
  }, []);

  const donneesModifiees = useCallback(() => {
    void recharger();
    rappels.current.onDonneesModifiees?.();
  }, [recharger]);
  const contexteOutils = {
    config,
    devise,
    peutEcrire: droits.peutEcrire,
    afficherMessage: setMessage,
    donneesModifiees,
  };

  const titreBarre =
    vue === 'formulaire' ? `${edition ? 'Modifier' : 'Nouveau'} · ${config.objetCentral}` : `Fiche · ${config.objetCentral}`;

  return (
    <ContexteEmplacements.Provider value={props.emplacements ?? EMPLACEMENTS_VIDES}>
    <section className="talvor-module" data-testid={`module-${config.id}`} ref={racine}>
      {vue !== 'liste' && (
        <BarreContextuelleModule titre={titreBarre} libelleFermer={vue === 'formulaire' ? 'Annuler' : 'Fermer'} onQuitter={quitterVue} />
      )}
      <MessageInfo texte={message} onFermer={() => setMessage('')} />

      {vue === 'liste' && (
        <VueListe
          config={config}
          devise={devise}
          peutEcrire={droits.peutEcrire}
          peutSupprimer={droits.peutSupprimer}
          telephone={telephone}
          fiches={fiches}
          chargement={chargement}
          contexte={contexte}
          onContexte={modifierContexte}
          selection={selection}
          onSelection={setSelection}
          tiroirOutils={tiroirOutils}
          onTiroirOutils={setTiroirOutils}
          contexteOutils={contexteOutils}
          onAjouter={ouvrirNouveau}
          onOuvrir={ouvrirFiche}
          onModifier={ouvrirEdition}
          onActionsLigne={setActionsLigne}
          onSupprimerSelection={() => demanderSuppression([...selection], `${selection.size} élément(s) sélectionné(s)`)}
        />
      )}

      {vue === 'formulaire' && (
        <VueFormulaire
          config={config}
          devise={devise}
          edition={!!edition}
          valeurs={valeurs}
          erreurs={erreurs}
          enCours={enCours}
          onChange={changerValeur}
          onEnregistrer={() => void enregistrer()}
          onAnnuler={quitterVue}
          onEntrainer={
            !edition && !modeFormation && props.onEntrainerFormulaire
              ? () => {
                  rappels.current.onDirtyChange?.(false);
                  rappels.current.onEntrainerFormulaire?.();
                }
              : undefined
          }
        />
      )}

      {vue === 'fiche' && ficheVue && (
        <VueFiche
          config={config}
          fiche={ficheVue}
          devise={devise}
          peutEcrire={droits.peutEcrire}
          peutSupprimer={droits.peutSupprimer}
          contexte={contexteOutils}
          onModifier={() => ouvrirEdition(ficheVue)}
          onSupprimer={() => demanderSuppression([ficheVue.id], `cette fiche (${config.objetCentral})`)}
          onWhatsApp={() => envoyerWhatsApp(ficheVue)}
        />
      )}

      {actionsLigne && (
        <FeuilleActionsLigne
          moduleId={config.id}
          fiche={actionsLigne}
          peutEcrire={droits.peutEcrire}
          peutSupprimer={droits.peutSupprimer}
          contexte={contexteOutils}
          onOuvrir={() => ouvrirFiche(actionsLigne)}
          onModifier={() => ouvrirEdition(actionsLigne)}
          onSupprimer={() => demanderSuppression([actionsLigne.id], titreFiche(actionsLigne))}
          onFermer={() => setActionsLigne(null)}
        />
      )}

      {dialogueSaisie && (
        <DialogueSaisie
          enCours={enCours}
          onContinuer={() => setDialogueSaisie(false)}
          onAbandonner={retourListe}
          onEnregistrer={() => void enregistrer()}
        />
      )}

      {confirmation && (
        <DialogueSuppression
          libelle={confirmation.libelle}
          enCours={enCours}
          onAnnuler={() => setConfirmation(null)}
          onConfirmer={() => void confirmerSuppression()}
        />
      )}
    </section>
    </ContexteEmplacements.Provider>
  );
}
