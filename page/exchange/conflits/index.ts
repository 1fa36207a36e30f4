// Version conflicts: their queue, what the dialog compares, and settling them on this device.
export { ajouterConflits, retirerPremier } from './file';
export { creerFileConflits, fileConflits, type FileConflitsPage } from './enAttente';
export {
  badgeSource,
  enTetesComparaison,
  ligneFiche,
  ligneModule,
  lignesComparaison,
  titreConflits,
  versionAffichee,
  TEXTE_EXPLICATION_CONFLIT,
  VALEUR_ABSENTE,
  type LigneComparaison,
} from './comparaison';
export { ficheResolue, messageResolution, resoudreConflitLocal, type ResultatResolution } from './resolution';
export { abonnerConflits, ajouterConflitsEnAttente, conflitsEnAttente, retirerPremierConflit, viderConflits } from './enAttente';
