export type {
  Champ,
  DefinitionModule,
  DocumentModule,
  IdModule,
  Indicateur,
  SensTri,
  TriDefaut,
  TypeChamp,
  ValeurChamp,
  ValeursEnregistrement,
} from './types';
export { TYPES_CHAMP } from './types';
export {
  catalogueModules,
  champParCle,
  estIdModule,
  idsModules,
  moduleCaisse,
  moduleEnseignements,
  moduleIntercession,
  moduleMembres,
  moduleParId,
  moduleParTable,
  moduleReunions,
  modulesParId,
  tablesModules,
} from './catalogue';
export { estChampMonetaire } from './monetaire';
export {
  afficherSaisieNumerique,
  analyserSaisieNumerique,
  lireNombreChamp,
  nombreOuZero,
  positionSaisieBrute,
  saisieBruteNumerique,
} from './saisieNumerique';
export { VALEUR_VIDE, formaterEntier, formaterValeurChamp } from './affichage';
export { texteRepartitionSens } from './repartition';
export type { PresentationChamp } from './presentation';
export {
  EXEMPLE_TELEPHONE,
  MARQUE_OBLIGATOIRE,
  estChampTelephone,
  largeurEmTexte,
  libellesOptimises,
  presentationChamp,
} from './presentation';
export {
  appliquerChampsCalcules,
  referenceAutomatique,
  resteAPayer,
  valeurParDefaut,
  valeursParDefaut,
} from './valeurs';
export type { RepartitionSens, ValeurIndicateur } from './indicateurs';
export {
  MENTION_EXEMPLES_EXCLUS,
  STATUT_ANNULE,
  calculerIndicateurs,
  exemplesExclus,
  estEntrant,
  estNonAnnule,
  repartirParSens,
  soldeNet,
  totalEntrees,
  totalSorties,
} from './indicateurs';
export type { ResultatDate, SaisieDate, SegmentDate } from '../dates';
export {
  dateDuJour,
  isoVersDateFr,
  masquerDateSaisie,
  retaperDate,
  segmentDate,
  validerDateFr,
  validerDateSaisie,
} from '../dates';
