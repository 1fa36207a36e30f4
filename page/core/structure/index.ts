// Organisation settings and the country table.
export { STRUCTURE_DEFAUT, normaliserStructure, appliquerPays, type Structure } from './structure';
export { paysZone, paysParCode, libellePays, mentionsPays, type Pays } from './pays';
export { structureCourante, definirStructureCourante, abonnerStructure } from './courante';
export { surRepublicationStructure, type Republication } from './republication';
export { lireStructure, enregistrerStructure, MESSAGE_STRUCTURE_ENREGISTREE, type ResultatStructure } from './enregistrement';
